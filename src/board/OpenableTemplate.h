#pragma once

#include <nlohmann/json_fwd.hpp>

namespace talemoot {

struct ModelTemplate;

// The values of a catalogue entry for things that open and carry traps: "animator" (true: the
// model has an animation controller), "openable" (whether it starts open or locked), "trap" (whether it is
// continuous, and the keys of its record: charges, damage and saving throw) and "trapDisplay" (the node that
// shows a trapped door's or container's marking). A thing with both opens into its trap. Throws
// std::invalid_argument saying what is wrong with a value.
void ReadOpenableValues(const nlohmann::json& entry, ModelTemplate& model);

} // namespace talemoot
