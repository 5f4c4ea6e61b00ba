/*
 * Defines the rogue's features as constant records, with the Thief path at the end tying some of
 * them to levels. The records are inline, so every source file that includes this header shares
 * the same objects. Those of type AbilityData are given just a name and rules text here, while the
 * others use types of their own that take further settings or add behaviour. Order matters: a
 * record used by another must stand above it.
 */
#pragma once

#include "features/AdditionalProficienciesAbilityData.h"
#include "features/ChoosePathData.h"
#include "features/CunningAction.h"
#include "features/CustomizedPassiveAbility.h"
#include "features/SneakAttack.h"
#include "features/StrokeOfLuck.h"
#include "features/ThievesCant.h"
#include "play/AbilityData.h"
#include "rules/CharacterClassPath.h"

// The rogue's feature records and its path.
namespace talemoot::RogueAbilities {

inline const Expertise::Data expertise{"Expertise", 2, true};
// By this text the extra damage is 1d6 at level 1, 2d6 at level 3 and 3d6 at level 5.
inline const SneakAttack::Data sneakAttack{
    "Sneak Attack",
    "Once per turn you can deal an extra 1d6 damage to one creature you hit with an attack if you have "
    "advantage on the attack roll. The attack must use a finesse or a ranged weapon. You don't need "
    "advantage if another enemy of the target is within 5 feet of it and you don't have disadvantage on the "
    "attack roll. The extra damage rises by 1d6 at every odd rogue level after the first."};
inline const ThievesCant thievesCant{
    "Thieves' Cant",
    "You know thieves' cant, a secret mix of dialect, jargon and code that lets you hide messages in "
    "seemingly normal talk, and the secret signs and symbols that mark danger, a guild's territory or loot "
    "nearby."};
// Takes a short line as well as the full rules text, and the cost in actions last. The text of
// fastHands builds on this feature, so the two should be changed together.
inline const CunningAction::Data cunningAction{
    "Cunning Action", "Use bonus to dash, disengage, or hide.",
    "Your quick thinking and agility let you move and act quickly. On each of your turns in combat you can "
    "take a bonus action to Dash, Disengage or Hide.",
    ActiveAbility::bonusAction};
// Concerns damage from an attack that hits and costs the reaction; evasion below concerns saving
// throws and names no cost.
inline const AbilityData uncannyDodge{
    "Uncanny Dodge",
    "When an attacker that you can see hits you with an attack, you can use your reaction to halve the "
    "attack's damage against you."};
// For an effect of 28 damage that a success would halve, the rogue takes 0 on a success and 14 on
// a failure.
inline const AbilityData evasion{
    "Evasion",
    "When an effect lets you make a Dexterity saving throw to take only half damage, you take no damage on a "
    "success and only half on a failure."};
// A roll of 4 counts as 10, so with a bonus of 7 the check comes to 17 and not 11.
inline const AbilityData reliableTalent{
    "Reliable Talent",
    "Whenever you make an ability check that uses your proficiency bonus, you can treat a d20 roll of 9 or "
    "lower as a 10."};
inline const AbilityData blindSense{
    "Blindsense",
    "If you are able to hear, you are aware of the location of any hidden or invisible creature within 10 "
    "feet of you."};
// The string in braces is the entry that AdditionalProficienciesAbilityData::Modify adds to the
// character's proficiency list, unless it is already there. It is data and not display text, so
// rewording it would change what is granted.
inline const AdditionalProficienciesAbilityData slipperyMind{"Slippery Mind", {"wisdom save"}};
inline const AbilityData elusive{
    "Elusive",
    "You are so evasive that attackers rarely gain the upper hand: no attack roll has advantage against you "
    "while you aren't incapacitated."};
// Marked as free, so the limit on its use is the rest named in the text and not an action.
inline const StrokeOfLuck::Data strokeOfLuck{
    "Stroke of Luck", "",
    "You have an uncanny knack for succeeding when you need to. If your attack misses a target within range, "
    "you can turn the miss into a hit; or if you fail an ability check, you can treat the d20 roll as a 20. "
    "Once used, you can't use it again until you finish a short or long rest.",
    ActiveAbility::free};
inline const AbilityData fastHands{
    "Fast Hands",
    "You can use the bonus action of your Cunning Action to make a Dexterity (Sleight of Hand) check, use "
    "your thieves' tools to disarm a trap or open a lock, or take the Use an Object action."};
inline const AbilityData secondStoryWork{
    "Second-Story Work",
    "Climbing no longer costs you extra movement, and a running jump carries you further by as many feet as "
    "your Dexterity modifier."};
// With a speed of 30 feet, the advantage holds up to 15 feet of movement in the turn.
inline const AbilityData supremeSneak{
    "Supreme Sneak",
    "You have advantage on a Dexterity (Stealth) check if you move no more than half your speed on the same "
    "turn."};
inline const AbilityData useMagicDevice{
    "Use Magic Device",
    "You have learnt enough about the workings of magic that you can improvise the use of items even when "
    "they are not intended for you: you ignore all class, race and level requirements on the use of magic "
    "items."};
// With an initiative of 18, the second turn of the first round comes at 8.
inline const AbilityData thiefsReflexes{
    "Thief's Reflexes",
    "You are adept at laying ambushes and quickly escaping danger. You can take two turns during the first "
    "round of any combat: your first at your normal initiative, your second at your initiative minus 10."};

inline const ChoosePathData roguishArchetype{"Roguish Archetype"};

// Each pair is a level and the feature gained there; two features share level 3. The records named
// here are defined above in this header, which ensures that they are constructed before this path
// reads them. A new feature of the path needs its record above this point and its pair in this
// list.
inline const CharacterClassPath thiefArchetype{
    "Thief",
    "Thieves hone their skills in burglary and nimble handiwork, and learn to climb, sneak and use "
    "magic items that were never meant for them.",
    {{3, fastHands}, {3, secondStoryWork}, {9, supremeSneak}, {13, useMagicDevice}, {17, thiefsReflexes}}};

} // namespace talemoot::RogueAbilities
