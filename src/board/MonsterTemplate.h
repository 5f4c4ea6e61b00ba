#pragma once

#include <nlohmann/json_fwd.hpp>

namespace talemoot {

struct ModelTemplate;

// The stat block of a catalogue entry of class Monster, under "monster": the creature's size,
// ability scores, alignment and languages, and the monster's hit dice, challenge rating, saves,
// skills, damage and condition lists, type texts, speed, armour and senses texts, entries and
// multiattack options. A monster made from the template starts with its full hit points.
// Throws std::invalid_argument saying what is wrong with a value.
void ReadMonsterValues(const nlohmann::json& entry, ModelTemplate& model);

} // namespace talemoot
