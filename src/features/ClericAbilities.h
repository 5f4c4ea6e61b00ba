/*
 * Defines the cleric's features as constant records, and the Life Domain as a path that ties
 * levels to some of them. The records hold names, rules text and costs, while behaviour lives in
 * the types they are built from. Being inline constants, they exist once in the program however
 * many sources include them. Rules text repeats numbers that feature code also holds, so the two
 * have to change together.
 */
#pragma once

#include "features/AdditionalProficienciesAbilityData.h"
#include "features/ChannelDivinityAbility.h"
#include "features/ChoosePathData.h"
#include "features/DivineIntervention.h"
#include "features/DivineStrike.h"
#include "features/DomainSpells.h"
#include "features/PreserveLife.h"
#include "features/TurnUndead.h"
#include "play/AbilityData.h"
#include "rules/CharacterClassPath.h"
#include "spells/ClericSpellcasting.h"

// The cleric's feature records and its path.
namespace talemoot::ClericAbilities {

inline const ClericSpellcasting::Data spellcasting;
inline const DomainSpells::Data domainSpells{
    "Domain Spells",
    "Your domain grants you domain spells as you reach the cleric levels that can cast them. They are "
    "always prepared and do not count against the number of spells you prepare each day."};
inline const ChannelDivinity::Data channelDivinity{
    "Channel Divinity",
    "You can channel divine energy straight from your deity to fuel magical effects: Turn Undead, and the "
    "effects your domain grants. You have one use, two from 6th level and three from 18th level; a short "
    "or long rest gives back every use."};
inline const TurnUndead::Data turnUndead{
    "Turn Undead", "undead within 30ft flee/are destroyed",
    "As an action you present your holy symbol and speak a prayer censuring the undead. Each undead within "
    "30 feet of you makes a Wisdom saving throw; on a failure it is turned for one minute or until it takes "
    "damage. From 5th level an undead that fails and whose challenge rating is at most 1/2 is destroyed "
    "instead; the threshold rises to 1 at 8th level, 2 at 11th, 3 at 14th and 4 at 17th."};
// The name is also the key under which the use's mark is kept in the class level's variables, so a
// renamed record would no longer find marks already stored. The 7 days and the 20th level stated
// here are matched by constants in RequestAssistance.
inline const DivineIntervention::Data divineIntervention{
    "Divine Intervention", "Call on your deity to intervene",
    "As an action you describe the assistance you seek and roll percentile dice. If you roll a number "
    "equal to or lower than your cleric level, your deity intervenes and you cannot use this feature again "
    "for 7 days; otherwise you can try again after a long rest. From 20th level your call succeeds "
    "automatically.",
    ActiveAbility::action};
inline const AdditionalProficienciesAbilityData heavyArmorProficiency{"Bonus Proficiency", {"heavy armor"}};
inline const AbilityData discipleOfLife{"Disciple of Life"};
inline const PreserveLife::Data preserveLife{
    "Preserve Life",
    "As an action you evoke healing energy that restores hit points equal to five times your cleric "
    "level. Choose any creatures within 30 feet of you and divide those hit points "
    "among them. The feature can restore a creature to no more than half of its hit point maximum. You "
    "can't use it on an undead or a construct."};
inline const AbilityData blessedHealer{"Blessed Healer"};
// The step from 1d8 to 2d8 at 14th level is repeated in DivineStrike::NumDice.
inline const DivineStrike::Data divineStrike{
    "Divine Strike",
    "Once on each of your turns when you hit a creature with a weapon attack, you can infuse the strike "
    "with divine energy, dealing an extra 1d8 radiant damage; from 14th level the extra damage is 2d8."};
inline const AbilityData supremeHealing{"Supreme Healing"};

// Its fixed option list is empty, since the options come from the class level's class. The chosen
// path is stored under this name.
inline const ChoosePathData divineDomain{"Divine Domain"};

// Each row pairs a cleric level with a feature record; 1st level has two rows. The path stands
// below the records it names because constants in one header are initialized in the order of their
// definition.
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
