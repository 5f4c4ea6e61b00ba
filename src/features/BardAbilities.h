/*
 * Defines the bard's features as constant inline records, many of them tied to a class that
 * supplies the behaviour. Bardic inspiration is the hub: its die sizes, its count of uses and its
 * recovery at rests are computed in BardicInspiration and BardicInspirationAbility, so numbers
 * quoted in these texts have to agree with that code. Peerless Skill spends from the same count,
 * Font of Inspiration lets a short rest clear it, and Superior Inspiration gives one use back.
 */
#pragma once

#include "features/BardicInspiration.h"
#include "features/BonusProficiencies.h"
#include "features/ChoosePathData.h"
#include "features/CounterCharm.h"
#include "features/CustomizedPassiveAbility.h"
#include "features/MagicalSecrets.h"
#include "features/SongOfRest.h"
#include "play/AbilityData.h"
#include "spells/BardSpellcasting.h"

// The bard's feature records.
namespace talemoot::BardAbilities {

inline const BardSpellcasting::Data spellcasting;
// The text repeats limits set in code: 60 feet is the range of 12 in Aim, ten minutes the duration
// in BardicInspirationEffect::Get, and the level steps are those of DiceSizeAt.
inline const BardicInspiration::Data bardicInspiration{
    "You can inspire others through stirring words or music. As a bonus action on your turn, choose one "
    "creature other than yourself within 60 feet of you who can hear you. That creature gains one Bardic "
    "Inspiration die, a d6, which it can add to one ability check, attack roll, or saving throw within the "
    "next "
    "10 minutes. You can use this feature a number of times equal to your Charisma modifier (a minimum of "
    "once), regaining the uses when you finish a long rest. The die becomes a d8 at 5th level, a d10 at 10th "
    "level and a d12 at 15th level."};
inline const Expertise::Data expertise{"Expertise", 2};
// A proficiency bonus of +3 adds 1, and +5 adds 2.
inline const AbilityData jackOfAllTrades{
    "Jack of All Trades",
    "You can add half your proficiency bonus, rounded down, to any ability check you make "
    "that doesn't already include your proficiency bonus."};
inline const SongOfRest::Data songOfRest{
    "Song of Rest",
    "You can use soothing music or oration to help revitalize your wounded allies during a short rest. If "
    "you "
    "or any friendly creatures who can hear your performance regain hit points at the end of the short rest "
    "by "
    "spending one or more Hit Dice, each of those creatures regains an extra 1d6 hit points. The extra hit "
    "points increase to 1d8 at 9th level, to 1d10 at 13th level, and to 1d12 at 17th level."};
// Takes no arguments, since the constructor of BonusProficiencies sets the name, the count of
// three and the text. A const object without an initializer relies on such a constructor.
inline const BonusProficiencies bonusProficiencies;
inline const CuttingWords::Data cuttingWords{
    "Cutting Words",
    "You learn how to use your wit to distract, confuse, and otherwise sap the confidence and competence of "
    "others. When a creature that you can see within 60 feet of you makes an attack roll, an ability check, "
    "or "
    "a damage roll, you can use your reaction to expend one of your uses of Bardic Inspiration, rolling a "
    "Bardic "
    "Inspiration die and subtracting the number rolled from the creature's roll."};
// A plain record, yet it changes play: BardicInspiration::Data::ShortRest looks for it on the
// character before giving uses back.
inline const AbilityData fontOfInspiration{
    "Font of Inspiration",
    "You regain all of your expended uses of Bardic Inspiration when you finish a short or long rest."};
inline const CounterCharm::Data counterCharm{
    "You gain the ability to use musical notes or words of power to disrupt mind-influencing effects. As an "
    "action, you can start a performance that lasts until the end of your next turn. During that time, you "
    "and "
    "any friendly creatures within 30 feet of you have advantage on saving throws against being frightened "
    "or "
    "charmed. A creature must be able to hear you to gain this benefit. The performance ends early if you "
    "are "
    "incapacitated or silenced or if you voluntarily end it (no action required)."};
inline const MagicalSecrets magicalSecrets;
// Each use counts under the shared key: with Charisma +3, two inspirations granted and one
// Peerless Skill leave none.
inline const PeerlessSkill::Data peerlessSkill{
    "Peerless Skill", "add inspiration to ability check",
    "When you make an ability check, you can expend one use of Bardic Inspiration. Roll a Bardic Inspiration "
    "die and add the number rolled to your ability check, even after seeing the roll.",
    ActiveAbility::free};
inline const SuperiorInspiration::Data superiorInspiration{
    "Superior Inspiration",
    "When you roll initiative and have no uses of Bardic Inspiration left, you regain one use."};

inline const ChoosePathData bardCollege{"Bard College"};

} // namespace talemoot::BardAbilities
