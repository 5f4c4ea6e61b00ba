#pragma once

#include "features/ChoosePathData.h"
#include "features/CustomizedPassiveAbility.h"
#include "play/AbilityData.h"
#include "rules/CharacterClassPath.h"

// The rogue's feature records and its path.
namespace talemoot::RogueAbilities {

inline const Expertise::Data expertise{"Expertise", 2, true};
inline const AbilityData sneakAttack{"Sneak Attack"};
inline const AbilityData thievesCant{"Thieves' Cant"};
inline const AbilityData cunningAction{"Cunning Action"};
inline const AbilityData uncannyDodge{"Uncanny Dodge"};
inline const AbilityData evasion{"Evasion"};
inline const AbilityData reliableTalent{"Reliable Talent"};
inline const AbilityData blindSense{"Blindsense"};
inline const AbilityData slipperyMind{"Slippery Mind"};
inline const AbilityData elusive{"Elusive"};
inline const AbilityData strokeOfLuck{"Stroke of Luck"};
inline const AbilityData fastHands{"Fast Hands"};
inline const AbilityData secondStoryWork{"Second-Story Work"};
inline const AbilityData supremeSneak{"Supreme Sneak"};
inline const AbilityData useMagicDevice{"Use Magic Device"};
inline const AbilityData thiefsReflexes{"Thief's Reflexes"};

inline const ChoosePathData roguishArchetype{"Roguish Archetype"};

inline const CharacterClassPath thiefArchetype{
    "Thief",
    "Thieves hone their skills in burglary and nimble handiwork, and learn to climb, sneak and use "
    "magic items that were never meant for them.",
    {{3, fastHands}, {3, secondStoryWork}, {9, supremeSneak}, {13, useMagicDevice}, {17, thiefsReflexes}}};

} // namespace talemoot::RogueAbilities
