#pragma once

#include "features/AdditionalProficienciesAbilityData.h"
#include "features/ChoosePathData.h"
#include "play/AbilityData.h"
#include "rules/CharacterClassPath.h"
#include "spells/ClericSpellcasting.h"

// The cleric's feature records and its path.
namespace talemoot::ClericAbilities {

inline const ClericSpellcasting::Data spellcasting;
inline const AbilityData domainSpells{"Domain Spells"};
inline const AbilityData channelDivinity{"Channel Divinity"};
inline const AbilityData turnUndead{"Turn Undead"};
inline const AbilityData divineIntervention{"Divine Intervention"};
inline const AdditionalProficienciesAbilityData heavyArmorProficiency{"Bonus Proficiency", {"heavy armor"}};
inline const AbilityData discipleOfLife{"Disciple of Life"};
inline const AbilityData preserveLife{"Preserve Life"};
inline const AbilityData blessedHealer{"Blessed Healer"};
inline const AbilityData divineStrike{"Divine Strike"};
inline const AbilityData supremeHealing{"Supreme Healing"};

inline const ChoosePathData divineDomain{"Divine Domain"};

inline const CharacterClassPath lifeDomain{
    "Life Domain",
    "Clerics of the Life Domain serve the gods of healing and vitality, keeping their allies standing "
    "with strong healing magic.",
    {{1, heavyArmorProficiency},
     {1, discipleOfLife},
     {2, preserveLife},
     {6, blessedHealer},
     {8, divineStrike},
     {17, supremeHealing}}};

} // namespace talemoot::ClericAbilities
