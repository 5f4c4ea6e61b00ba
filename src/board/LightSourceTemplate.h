#pragma once

#include <nlohmann/json_fwd.hpp>

namespace talemoot {

struct ModelTemplate;

// The "lightSource" of a catalogue entry: "bright" and "dim" ranges in squares, "color" (red,
// green, blue), "lightable", "flickering" and "toggleable", the names of the nodes shown only
// while lit. Only a template that makes entities may carry one. Throws std::invalid_argument
// saying what is wrong with a value.
void ReadLightSourceValues(const nlohmann::json& entry, ModelTemplate& model);

} // namespace talemoot
