#pragma once

#include "features/AdditionalProficienciesAbilityData.h"
#include "features/CustomizedPassiveAbilityData.h"
#include "play/AbilityData.h"

#include <array>

// The dwarf's race traits.
namespace talemoot::DwarfAbilities {

inline const AbilityData dwarvenResilience{"Dwarven Resilience"};
inline const AdditionalProficienciesAbilityData dwarvenCombatTraining{
    "Dwarven Combat Training", {"battleaxe", "handaxe", "light hammer", "warhammer"}};

// The tools a dwarf may pick one of.
inline const std::array<CustomizedPassiveAbilityData::Choice, 3> toolChoices{
    CustomizedPassiveAbilityData::Choice{"Smith's Tools"},
    CustomizedPassiveAbilityData::Choice{"Brewer's Supplies"},
    CustomizedPassiveAbilityData::Choice{"Mason's Tools"},
};
inline const CustomizedPassiveAbilityData toolProficiency{
    "Tool Proficiency", {&toolChoices[0], &toolChoices[1], &toolChoices[2]}};

inline const AbilityData stonecunning{"Stonecunning"};

} // namespace talemoot::DwarfAbilities
