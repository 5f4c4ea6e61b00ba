#pragma once

#include <nlohmann/json_fwd.hpp>

namespace talemoot {

struct ModelCatalogue;
struct ModelTemplate;

// The values of a catalogue entry that only items have: "item" (the slot, the places on a
// character's hands, and the numbers of a weapon, armour or shield), "pack" (the item texts a
// container comes with), "effects" (what shows while the item is wielded) and "stackMeshes"
// (the meshes by stack size, named among the catalogue's meshes). Throws std::invalid_argument
// saying what is wrong with a value.
void ReadItemValues(const nlohmann::json& entry, const ModelCatalogue& catalogue, ModelTemplate& model);

} // namespace talemoot
