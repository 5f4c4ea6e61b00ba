#pragma once

#include "features/CustomizedPassiveAbilityData.h"
#include "play/AbilityData.h"

// Feature records that several classes or races grant.
namespace talemoot::SharedAbilities {

inline const CustomizedPassiveAbilityData abilityScoreImprovement{"Ability Score Improvement"};
inline const AbilityData extraAttack{"Extra Attack"};
inline const AbilityData darkvision{"Darkvision"};

} // namespace talemoot::SharedAbilities
