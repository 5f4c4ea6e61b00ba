#pragma once

#include "features/ChoosePathData.h"
#include "features/CustomizedPassiveAbilityData.h"
#include "play/AbilityData.h"

// The fighter's feature records.
namespace talemoot::FighterAbilities {

inline const CustomizedPassiveAbilityData fightingStyle{"Fighting Style"};
inline const AbilityData secondWind{"Second Wind"};
inline const AbilityData actionSurge{"Action Surge"};
// The fighter's own, which improves at 11 and 20.
inline const AbilityData extraAttack{"Extra Attack"};
inline const AbilityData indomitable{"Indomitable"};
inline const AbilityData improvedCritical{"Improved Critial"};
inline const AbilityData remarkableAthlete{"Remarkable Athlete"};
inline const AbilityData superiorCritical{"Superior Critial"};
inline const AbilityData survivor{"Survivor"};

inline const ChoosePathData martialArchetype{"Martial Archetype"};

} // namespace talemoot::FighterAbilities
