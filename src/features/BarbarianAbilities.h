/*
 * Defines the barbarian's features as constant records built from their rules text, then ties four
 * of them to class levels in a path. The plain AbilityData records hold just a name and a text,
 * while records such as Rage::Data belong to a feature with a class of its own. All are inline, so
 * every source file that includes this header refers to the same objects. The path is built from
 * feature records, which therefore have to be defined above it.
 */
#pragma once

#include "features/BrutalCritical.h"
#include "features/ChoosePathData.h"
#include "features/IntimidatingPresence.h"
#include "features/PrimalChampion.h"
#include "features/Rage.h"
#include "features/RecklessAttack.h"
#include "features/RelentlessRage.h"
#include "play/AbilityData.h"
#include "rules/CharacterClassPath.h"

// The barbarian's feature records and its path.
namespace talemoot::BarbarianAbilities {

// Adjacent literals are joined exactly as they stand, so each prose piece needs its trailing space
// and each table row but the last its line break. Rows appear only for levels where a number
// changes: level 10 falls under the 9th row, with four rages and +3.
inline const Rage::Data rage{
    "On your turn you can fly into a rage as a bonus action. While raging and not wearing heavy armour you "
    "have advantage on Strength checks and Strength saving throws, you resist bludgeoning, piercing and "
    "slashing damage, and your melee weapon attacks that use Strength deal extra damage. You cannot cast "
    "or concentrate on spells while raging. A rage lasts one minute, but it ends early if you are knocked "
    "unconscious or if you end your turn without having attacked a hostile creature or taken damage "
    "since your last turn; you can also end it as a bonus action. Once you have raged as many times as "
    "your level allows, you must finish a long rest before raging again.\n"
    "Level - Rages - Rage Damage\n"
    "1st - 2 - +2\n"
    "3rd - 3 - +2\n"
    "5th - 4 - +2\n"
    "9th - 4 - +3\n"
    "12th - 5 - +3\n"
    "16th - 5 - +4\n"
    "17th - 6 - +4\n"
    "20th - Unlimited - +4"};
// The comma after the name matters: without it both strings would merge into one. With Dexterity
// +2 and Constitution +3 the formula gives 15 before a shield.
inline const AbilityData unarmoredDefense{
    "Unarmored Defense",
    "While you wear no armour, your armour class is 10 + your Dexterity modifier + your Constitution "
    "modifier. A shield still adds its bonus."};
inline const RecklessAttack::Data recklessAttack{
    "When you make your first attack on your turn you can choose to attack recklessly: your melee weapon "
    "attack rolls using Strength have advantage this turn, but attack rolls against you have advantage "
    "until your next turn."};
inline const AbilityData dangerSense{
    "Danger Sense",
    "You sense when things nearby are not as they should be: you have advantage on Dexterity saving "
    "throws against effects you can see, unless you are blinded, deafened or incapacitated."};
inline const AbilityData fastMovement{
    "Fast Movement", "Your speed increases by 10 feet while you are not wearing heavy armour."};
inline const AbilityData feralInstinct{
    "Feral Instinct",
    "Your instincts are honed to a fine edge: you have advantage on initiative rolls, and when surprised "
    "you can still act on your first turn if you enter a rage before anything else."};
// The steps at levels 13 and 17 also stand in BrutalCritical::NumDiceAt, so text and code have to
// change together: one die at level 12, two at 13, three at 17.
inline const BrutalCritical::Data brutalCritcal{
    "Brutal Critical",
    "When you score a critical hit with a melee attack, roll one more of the weapon's damage dice and add "
    "it to the damage. This becomes two more dice at 13th level and three more at 17th level."};
// Successive uses face DC 10, 15, 20 and so on until a rest.
inline const RelentlessRage::Data relentlessRage{
    "Relentless Rage",
    "If you drop to 0 hit points while raging and don't die outright, you can make a DC 10 Constitution "
    "saving throw to drop to 1 hit point instead. Each later use raises the DC by 5; a short or long "
    "rest sets it back to 10."};
// Lifts the condition in the rage text that a turn without attacking or taking damage ends it.
inline const AbilityData persistantRage{
    "Persistant Rage",
    "Your rage is so fierce that it ends early only if you fall unconscious or choose to end it."};
inline const AbilityData indomitableMight{
    "Indomitable Might",
    "If the total of a Strength check you make is less than your Strength score, you can use the score "
    "in place of the total."};
inline const PrimalChampion primalChampion{
    "Primal Champion",
    "You embody the power of the wilds: your Strength and Constitution scores increase by 4, and their "
    "maximum is now 24."};
inline const AbilityData frenzy{
    "Frenzy",
    "You can go into a frenzy when you rage. For the rest of that rage you can make one melee weapon "
    "attack as a bonus action on each of your turns after this one. When the frenzy ends, you suffer one "
    "level of exhaustion."};
inline const AbilityData mindlessRage{
    "Mindless Rage",
    "While raging you can't be charmed or frightened. A charm or fear on you when you enter the rage is "
    "held off for the rage's duration."};
inline const IntimidatingPresence::Data intimidatingPresence{
    "As an action you can frighten a creature you can see within 30 feet of you. It must succeed on a "
    "Wisdom saving throw (DC 8 + your proficiency bonus + your Charisma modifier) or be frightened of you "
    "until the end of your next turn; each later turn you can use your action to extend the fear. It ends "
    "if the creature ends its turn out of your sight or more than 60 feet away. A creature that succeeds "
    "cannot be affected by this feature again for 24 hours."};
inline const AbilityData retaliation{
    "Retaliation",
    "When a creature within 5 feet of you deals you damage, you can use your reaction to make a melee "
    "weapon attack against it."};

// Holds only the heading of the choice. ChoosePathData reads the options from the paths of the
// character's class, so a new path has to be added there to be offered.
inline const ChoosePathData primalPath{"Primal Path"};

// Each pair gives the level at which a feature arrives: at level 10 a berserker has the first
// three and still lacks retaliation.
inline const CharacterClassPath pathOfTheBerserker{
    "Path of the Berserker",
    "Berserkers channel their rage into a violent frenzy that carries them through the fight heedless of "
    "their own wounds.",
    {{3, frenzy}, {6, mindlessRage}, {10, intimidatingPresence}, {14, retaliation}}};

} // namespace talemoot::BarbarianAbilities
