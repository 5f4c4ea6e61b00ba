/*
 * Defines one shared, constant record for each wizard feature. Being inline, each is a single
 * object with one address however many sources include the header. Some records get their name and
 * rules text here, while the default-made ones rely on their own constructors. Behaviour lies in
 * the record types, so the texts describe rules that those types carry out.
 */
#pragma once

#include "features/ChoosePathData.h"
#include "features/Overchannel.h"
#include "features/WizardRecords.h"
#include "features/WizardSpellChoices.h"
#include "play/AbilityData.h"
#include "spells/WizardSpellcasting.h"

// The wizard's feature records.
namespace talemoot::WizardAbilities {

inline const WizardSpellcasting::Data spellcasting;
inline const SpellbookAbilityData spellbook;
// ArcaneRecoveryData marks its use under the record's name, so a renamed record would no longer
// find marks stored earlier. By this text a level 5 wizard regains up to 3 slot levels, the same
// sum ShortRest works out.
inline const ArcaneRecoveryData arcaneRecovery{"Arcane Recovery",
                                               "You have learned to regain some of your magical energy by "
                                               "studying your spellbook. Once per day when you "
                                               "finish a short rest, you can choose expended spell slots to "
                                               "recover. The spell slots can have a combined "
                                               "level that is equal to or less than half your wizard level "
                                               "(rounded up), and none of the slots can be 6th "
                                               "level or higher."};
inline const WizardAdditionalSpellsData additionalSpells;
// The exchange of spells takes effect in SpellMasteryData's LongRest, which copies the picked
// spells over the mastered ones.
inline const SpellMasteryData spellMastery{
    "Spell Mastery",
    "You have achieved such mastery over certain spells that you can cast them at will. Choose a 1st-level "
    "wizard spell and a 2nd-level wizard spell that are in your spellbook. You can cast those spells at "
    "their "
    "lowest level without expending a spell slot when you have them prepared. By spending 8 hours in study, "
    "you can exchange one or both of the spells you chose for different spells of the same levels."};
inline const SignatureSpellsData signatureSpells;
// This and the next three are plain AbilityData given just a name, with neither rules text nor a
// derived type's behaviour.
inline const AbilityData evocationSavant{"Evocation Savant"};
inline const AbilityData sculptSpells{"Sculpt Spells"};
inline const AbilityData potentCantrip{"Potent Cantrip"};
inline const AbilityData empoweredEvocation{"Empowered Evocation"};
// By this text, with a 3rd-level spell the first use is free, the second costs 6d12 and the third
// 9d12.
inline const Overchannel::Data overchannel{
    "Overchannel",
    "You can increase the power of your simpler spells. When you cast a wizard spell of 1st through 5th "
    "level "
    "that deals damage, you can deal maximum damage with that spell. The first time you do so, you suffer no "
    "adverse effect. If you use this feature again before you finish a long rest, you take 2d12 necrotic "
    "damage for each level of the spell, immediately after you cast it. Each time you use this feature again "
    "before finishing a long rest, the necrotic damage per spell level increases by 1d12. This damage "
    "ignores "
    "resistance and immunity."};

inline const ChoosePathData arcaneTradition{"Arcane Tradition"};

} // namespace talemoot::WizardAbilities
