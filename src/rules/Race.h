#pragma once

#include "features/DwarfAbilities.h"
#include "features/HumanAbilities.h"
#include "features/SharedAbilities.h"
#include "rules/Language.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace talemoot {

class AbilityData;

// A part of a race with traits of its own; no race has one yet.
struct Subrace {
    std::string name;
    std::vector<const AbilityData*> abilities;
};

// A playable race, stored in a player character's record by its name.
struct Race {
    // As shown and stored.
    std::string name;
    // Every member speaks these.
    std::vector<Language> languages;
    // Walking speed in squares.
    int32_t speed = 0;
    // Per ability, in AbilityType order (Strength first).
    std::array<int32_t, 6> abilityScoreIncreases{};
    // The racial traits.
    std::vector<const AbilityData*> abilities;
    std::vector<Subrace> subraces;

    static const Race human;
    static const Race dwarf;
    static const std::array<const Race*, 2> all;
};

inline const Race Race::human{
    .name = "Human",
    .languages = {Language::common},
    .speed = 6,
    .abilityScoreIncreases = {1, 1, 1, 1, 1, 1},
    .abilities = {&HumanAbilities::additonalLanguage},
    .subraces = {},
};

inline const Race Race::dwarf{
    .name = "Dwarf",
    .languages = {Language::dwarvish, Language::common},
    .speed = 5,
    .abilityScoreIncreases = {0, 0, 2, 0, 0, 0},
    .abilities = {&SharedAbilities::darkvision, &DwarfAbilities::dwarvenResilience,
                  &DwarfAbilities::dwarvenCombatTraining, &DwarfAbilities::toolProficiency,
                  &DwarfAbilities::stonecunning},
    .subraces = {},
};

inline const std::array<const Race*, 2> Race::all{&human, &dwarf};

} // namespace talemoot
