#pragma once

#include "features/ChoosePathData.h"
#include "features/CustomizedPassiveAbilityData.h"
#include "features/Indomitable.h"
#include "play/AbilityData.h"

#include <string_view>

// The fighter's feature records.
namespace talemoot::FighterAbilities {

inline const CustomizedPassiveAbilityData fightingStyle{"Fighting Style"};
inline const AbilityData secondWind{"Second Wind"};
inline const AbilityData actionSurge{"Action Surge"};
// The fighter's own, which improves at 11 and 20.
inline const AbilityData extraAttack{"Extra Attack"};
inline const Indomitable::Data indomitable{"Indomitable"};
inline const AbilityData improvedCritical{"Improved Critial"};
inline const AbilityData remarkableAthlete{"Remarkable Athlete"};
inline const AbilityData superiorCritical{"Superior Critial"};
inline const AbilityData survivor{"Survivor"};

inline const ChoosePathData martialArchetype{"Martial Archetype"};

// Whether the creature has picked that fighting style, at any of its fighting-style grants.
bool HasFightingStyle(const Character& character, std::string_view style);

} // namespace talemoot::FighterAbilities
