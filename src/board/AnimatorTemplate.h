#pragma once

#include <nlohmann/json_fwd.hpp>

namespace talemoot {

struct ModelCatalogue;
struct ModelTemplate;

// The "clips" of a catalogue entry: each a state its animator plays on the trigger of that name
// ("state"), the clip's length in seconds ("seconds", above 0) and the pose held meanwhile
// ("offset" in metres, +z ahead, and "pitch", degrees of lean forward). They give the entry an
// animator when it has none. Throws std::invalid_argument saying what is wrong with a value.
void ReadAnimatorValues(const nlohmann::json& entry, ModelTemplate& model);

// A world-map party's entry: its "defaultCharacter", the catalogue model, earlier in the list,
// whose look it shows while no player owns a character; the "figureScale" of its figures and
// their "figureLift", metres above its origin.
void ReadPartyValues(const nlohmann::json& entry, const ModelCatalogue& catalogue, ModelTemplate& model);

} // namespace talemoot
