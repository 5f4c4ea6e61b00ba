#pragma once

#include "features/ChoosePathData.h"
#include "features/Overchannel.h"
#include "features/WizardSpellChoices.h"
#include "play/AbilityData.h"
#include "spells/WizardSpellcasting.h"

// The wizard's feature records.
namespace talemoot::WizardAbilities {

inline const WizardSpellcasting::Data spellcasting;
inline const SpellbookAbilityData spellbook;
inline const AbilityData arcaneRecovery{"Arcane Recovery"};
inline const WizardAdditionalSpellsData additionalSpells;
inline const AbilityData spellMastery{"Spell Mastery"};
inline const SignatureSpellsData signatureSpells;
inline const AbilityData evocationSavant{"Evocation Savant"};
inline const AbilityData sculptSpells{"Sculpt Spells"};
inline const AbilityData potentCantrip{"Potent Cantrip"};
inline const AbilityData empoweredEvocation{"Empowered Evocation"};
inline const Overchannel::Data overchannel{"Overchannel"};

inline const ChoosePathData arcaneTradition{"Arcane Tradition"};

} // namespace talemoot::WizardAbilities
