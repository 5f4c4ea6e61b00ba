#pragma once

#include "features/BonusProficiencies.h"
#include "features/ChoosePathData.h"
#include "features/CustomizedPassiveAbility.h"
#include "features/MagicalSecrets.h"
#include "play/AbilityData.h"
#include "spells/BardSpellcasting.h"

// The bard's feature records.
namespace talemoot::BardAbilities {

inline const BardSpellcasting::Data spellcasting;
inline const AbilityData bardicInspiration{"Bardic Inspiration"};
inline const Expertise::Data expertise{"Expertise", 2};
inline const AbilityData jackOfAllTrades{"Jack of All Trades"};
inline const AbilityData songOfRest{"Song of Rest"};
inline const BonusProficiencies bonusProficiencies;
inline const AbilityData cuttingWords{"Cutting Words"};
inline const AbilityData fontOfInspiration{"Font of Inspiration"};
inline const AbilityData counterCharm{"Counter Charm"};
inline const MagicalSecrets magicalSecrets;
inline const AbilityData peerlessSkill{"Peerless Skill"};
inline const AbilityData superiorInspiration{"Superior Inspiration"};

inline const ChoosePathData bardCollege{"Bard College"};

} // namespace talemoot::BardAbilities
