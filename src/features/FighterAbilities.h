/*
 * Defines the fighter's feature records as inline constants, so each is one object across the
 * program. That identity matters: HasFightingStyle compares a pick's record with the address of
 * fightingStyle, and a copy would not match. The styles stand above fightingStyle because it holds
 * their addresses. Records with a Data type belong to a feature class with code of its own, while
 * the AbilityData and SummarizedRecord ones carry only text here.
 */
#pragma once

#include "features/ActionSurge.h"
#include "features/ChoosePathData.h"
#include "features/CustomizedPassiveAbilityData.h"
#include "features/ExtraAttack.h"
#include "features/FeatureRecord.h"
#include "features/Indomitable.h"
#include "features/SecondWind.h"
#include "play/AbilityData.h"

#include <string_view>

// The fighter's feature records.
namespace talemoot::FighterAbilities {

using Style = CustomizedPassiveAbilityData::Choice;
// HasFightingStyle compares picks with the text it is given, so a style renamed here must be
// renamed wherever that text is passed.
inline const Style archery{"Archery", "You gain a +2 bonus to attack rolls you make with ranged weapons."};
inline const Style defense{"Defense", "While you are wearing armor, you gain a +1 bonus to AC."};
inline const Style dueling{
    "Dueling", "When you are wielding a melee weapon in one hand and no other weapons, you gain a "
               "+2 bonus to damage rolls with that weapon."};
// Each die is rerolled at most once: a 1 that turns into a 2 stays a 2.
inline const Style greatWeaponFighting{
    "Great Weapon Fighting",
    "When you roll a 1 or 2 on a damage die for an attack you make with a melee weapon that you are wielding "
    "with two hands, you can reroll the die and must use the new roll, even if the new roll is a 1 or a 2. "
    "The "
    "weapon must have the two-handed or versatile property for you to gain this benefit."};
inline const Style twoWeaponFighting{
    "Two-Weapon Fighting",
    "When you engage in two-weapon fighting, you can add your ability modifier to the damage of the second "
    "attack."};

// The champion's second grant is this same record: its pick joins the first, never repeating it.
inline const CustomizedPassiveAbilityData fightingStyle{
    "Fighting Style", {&archery, &defense, &dueling, &greatWeaponFighting, &twoWeaponFighting}, 1, false};
// The last argument is what a use costs, here the bonus action, which leaves the action free for
// an attack.
inline const SecondWind::Data secondWind{
    "Second Wind", "Regain hit points",
    "You have a small well of stamina to draw on. On your turn, as a bonus action, you regain hit points "
    "equal to 1d10 + your fighter level. Once used, you must finish a short or long rest before using it "
    "again.",
    ActiveAbility::bonusAction};
// Its cost is free, so using it does not spend the action it is meant to add to.
inline const ActionSurge::Data actionSurge{
    "Action Surge", "Take an additional action",
    "You can push past your normal limits for a moment: on your turn you may take one additional action. "
    "Once used, you must finish a short or long rest before using it again. From 17th level you can use it "
    "twice between rests, but only once on the same turn.",
    ActiveAbility::free};
// The fighter's own, which improves at 11 and 20.
inline const ExtraAttack::Data extraAttack{
    "Extra Attack",
    "Beginning at 5th level, you can attack twice, instead of once, whenever you take the Attack action on "
    "your turn. The number of attacks rises to three at 11th level and to four at 20th level."};
inline const Indomitable::Data indomitable{
    "Indomitable",
    "You can reroll a saving throw that you fail, and must use the new roll. You can do so once between long "
    "rests, twice from 13th level and three times from 17th level."};
// The range of 19 to 20 is only text in this record. Code that scores the critical hit has to be
// kept in step with it by hand.
inline const SummarizedRecord improvedCritical{
    "Improved Critial", "crit on 19, 20", "Your weapon attacks score a critical hit on a roll of 19 or 20."};
// Rounding up matters for odd bonuses: a proficiency bonus of 3 adds 2, and one of 2 adds 1.
inline const AbilityData remarkableAthlete{
    "Remarkable Athlete",
    "You add half your proficiency bonus, rounded up, to any Strength, Dexterity or Constitution check that "
    "does not already use your proficiency bonus. A running long jump also reaches further by as many feet "
    "as your Strength modifier."};
// Covers three faces of the d20 where Improved Critical covers two. As there, the record holds the
// wording and no number that code could read.
inline const SummarizedRecord superiorCritical{
    "Superior Critial", "crit on 18-20", "Your weapon attacks score a critical hit on a roll of 18 to 20."};
// With a Constitution modifier of 3 and 80 hit points at most, a turn starting at 1 to 40 hit
// points regains 8, and one starting at 0 or at 41 regains nothing.
inline const AbilityData survivor{
    "Survivor",
    "At the start of each of your turns you regain 5 + your Constitution modifier hit points, as long as you "
    "have no more than half your hit points left and at least 1 hit point."};

// Built from its name alone, so the archetypes to choose from are not listed in this record.
inline const ChoosePathData martialArchetype{"Martial Archetype"};

// Whether the creature has picked that fighting style, at any of its fighting-style grants.
bool HasFightingStyle(const Character& character, std::string_view style);

} // namespace talemoot::FighterAbilities
