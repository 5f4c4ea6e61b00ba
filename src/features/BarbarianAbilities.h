#pragma once

#include "features/ChoosePathData.h"
#include "play/AbilityData.h"
#include "rules/CharacterClassPath.h"

// The barbarian's feature records and its path.
namespace talemoot::BarbarianAbilities {

inline const AbilityData rage{"Rage"};
inline const AbilityData unarmoredDefense{"Unarmored Defense"};
inline const AbilityData recklessAttack{"Reckless Attack"};
inline const AbilityData dangerSense{"Danger Sense"};
inline const AbilityData fastMovement{"Fast Movement"};
inline const AbilityData feralInstinct{"Feral Instinct"};
inline const AbilityData brutalCritcal{"Brutal Critical"};
inline const AbilityData relentlessRage{"Relentless Rage"};
inline const AbilityData persistantRage{"Persistant Rage"};
inline const AbilityData indomitableMight{"Indomitable Might"};
inline const AbilityData primalChampion{"Primal Champion"};
inline const AbilityData frenzy{"Frenzy"};
inline const AbilityData mindlessRage{"Mindless Rage"};
inline const AbilityData intimidatingPresence{"Intimidating Presence"};
inline const AbilityData retaliation{"Retaliation"};

inline const ChoosePathData primalPath{"Primal Path"};

inline const CharacterClassPath pathOfTheBerserker{
    "Path of the Berserker",
    "Berserkers channel their rage into a violent frenzy that carries them through the fight heedless of "
    "their own wounds.",
    {{3, frenzy}, {6, mindlessRage}, {10, intimidatingPresence}, {14, retaliation}}};

} // namespace talemoot::BarbarianAbilities
