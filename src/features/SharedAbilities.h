#pragma once

#include "features/AbilityScoreImprovement.h"
#include "play/AbilityData.h"

// Feature records that several classes or races grant.
namespace talemoot::SharedAbilities {

inline const AbilityScoreImprovement abilityScoreImprovement;
inline const AbilityData extraAttack{"Extra Attack"};
inline const AbilityData darkvision{"Darkvision"};

} // namespace talemoot::SharedAbilities
