/*
 * Checks how a monster turns the text and numbers of its stat block into dice, bonuses, speeds and
 * attacks, and how a change record carries those values to another monster. Most tests set public
 * fields on one shared wolf and read the derived value straight back. The record tests go through
 * Save and UpdateProperties instead, so they also fix the text format of the lists. Bad input is
 * expected to leave a usable value behind, and the tests compare the reports gathered by the
 * environment to show whether it was noticed.
 */
#include "rules/Monster.h"

#include "board/EntityClasses.h"
#include "features/MonsterAbilities.h"
#include "play/Ability.h"
#include "play/CreatureEffects.h"
#include "rules/Skill.h"
#include "rules/SlainMonster.h"
#include "support/TestCreature.h"
#include "support/TestEnvironment.h"
#include "sync/ChangeData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using Options = std::vector<Monster::MultiattackOption>;

class MonsterTest : public ::testing::Test {
protected:
    Monster& Make(const std::string& name) { return env.scene.Create<Monster>(name); }

    // Declared before wolf because members are built in declaration order and Make creates the
    // wolf in env's scene.
    testing::TestEnvironment env;
    Monster& wolf = Make("Wolf");
};

TEST_F(MonsterTest, HitDiceFollowTheSize) {
    const struct {
        Size size;
        int32_t count;
        std::vector<int32_t> dice;
    } cases[] = {
        {Size::medium, 5, {8, 8, 8, 8, 8}},
        {Size::gargantuan, 2, {20, 20}},
        {Size::tiny, 1, {4}},
        {Size::small, 1, {6}},
        {Size::large, 1, {10}},
        {Size::huge, 3, {12, 12, 12}},
        {Size::medium, 0, {}},
        {Size::medium, -2, {}},
    };
    // Both fields are set in every row, so nothing carries over from the row before. Medium with 5
    // dice gives five 8s; a count of 0 or -2 gives an empty list.
    for (const auto& c : cases) {
        wolf.size = c.size;
        wolf.numHitDice = c.count;
        EXPECT_EQ(wolf.HitDice(), c.dice) << EnumName(c.size) << " " << c.count;
    }
    // A count of zero or less is accepted silently; just the unknown size below is worth a report.
    EXPECT_TRUE(env.Reports().empty());
    // A size outside the enum, as a cast can produce, falls back to a six-sided die and is
    // reported by its number, both in the reports and to the crash reporter.
    wolf.size = static_cast<Size>(9);
    EXPECT_EQ(wolf.HitDiceSize(), 6);
    EXPECT_EQ(env.Reports(), Strings{"Unsupported size: 9"});
    EXPECT_EQ(env.crashReporter.Messages().size(), 1u);
}

TEST_F(MonsterTest, ChallengeRatingGivesProficiencyAndExperience) {
    const struct {
        float cr;
        int32_t proficiency;
        int32_t xp;
    } cases[] = {
        {0, 2, 10},     {0.125f, 2, 25}, {0.25f, 2, 50},  {0.5f, 2, 100}, {1, 2, 200},     {4, 2, 1100},
        {5, 3, 1800},   {8, 3, 3900},    {9, 4, 5000},    {13, 5, 10000}, {17, 6, 18000},  {21, 7, 33000},
        {25, 8, 75000}, {29, 9, 135000}, {30, 9, 155000}, {0.1f, 2, 10},  {4.5f, 2, 1100}, {-1, 2, 10},
    };
    // A rating between two table rows takes the lower one: 4.5 gives the 1100 of rating 4, and 0.1
    // gives the 10 of rating 0. A negative rating is treated like 0. The bonus steps up at 5, 9,
    // 13 and so on, so 4 still gives 2 while 5 gives 3.
    for (const auto& c : cases) {
        wolf.cr = c.cr;
        EXPECT_EQ(wolf.ProficiencyBonus(), c.proficiency) << c.cr;
        EXPECT_EQ(Monster::ProficiencyBonus(c.cr), c.proficiency) << c.cr;
        EXPECT_EQ(wolf.XPValue(), c.xp) << c.cr;
    }
}

TEST_F(MonsterTest, MultiattackOptionsTakeOffTheAttacksMadeThisTurn) {
    ChangeData record;
    // A semicolon separates the options and a comma the attacks within one, so this text holds a
    // three-attack option and one made of two wildcards.
    record.Set("multiattacks", "Bite,Claw,Claw;*,*");
    wolf.UpdateProperties(record);
    ASSERT_EQ(wolf.multiattacks, (Options{{{"Bite", "Claw", "Claw"}}, {{"*", "*"}}}));
    // Copies, because wolf.multiattacks is assigned again further down while these two are still
    // used.
    const Monster::MultiattackOption named = wolf.multiattacks[0];
    const Monster::MultiattackOption wild = wolf.multiattacks[1];
    wolf.abilities = {{"Multiattack", "Three attacks.", 0}, {"Bite", "", 4}, {"Claw", "", 4}};

    // Nothing made yet: no attack is a further part of a Multiattack.
    EXPECT_FALSE(wolf.CanMultiattack("Bite"));

    // Each used attack crosses one entry off an option. From Bite, Claw, Claw that leaves one
    // Claw, so another Claw fits and another Bite does not. The two wildcards are both taken by
    // the two attacks made, and CanMultiattack still accepts Claw since one fitting option is
    // enough.
    wolf.multiattacksUsed = {"Bite", "Claw"};
    EXPECT_TRUE(wolf.CanMultiattackOption(named, "Claw"));
    EXPECT_FALSE(wolf.CanMultiattackOption(named, "Bite"));
    EXPECT_FALSE(wolf.CanMultiattackOption(wild, "Claw"));
    EXPECT_TRUE(wolf.CanMultiattack("Claw"));
    EXPECT_FALSE(wolf.CanMultiattack("Bite"));

    // Three attacks use up the named option exactly and are more than the wild one can hold, so
    // neither has room left.
    wolf.multiattacksUsed = {"Bite", "Claw", "Claw"};
    EXPECT_FALSE(wolf.CanMultiattackOption(named, "Claw"));
    EXPECT_FALSE(wolf.CanMultiattackOption(wild, "Claw"));
    EXPECT_FALSE(wolf.CanMultiattack("Claw"));

    wolf.multiattacks = {wild};
    // Bite takes one wildcard and the other is free for any name, including a repeated Bite or a
    // Tail that the abilities do not list.
    wolf.multiattacksUsed = {"Bite"};
    EXPECT_TRUE(wolf.CanMultiattack("Tail"));
    EXPECT_TRUE(wolf.CanMultiattack("Bite"));
    // A used attack the option does not name takes a wildcard.
    wolf.multiattacks = {{{"Bite", "*"}}};
    // Tail is not named and takes the wildcard, Bite takes its own entry, and nothing is left.
    // With Tail alone, below, the named Bite is still open but Claw finds no wildcard.
    wolf.multiattacksUsed = {"Tail", "Bite"};
    EXPECT_FALSE(wolf.CanMultiattack("Bite"));
    wolf.multiattacksUsed = {"Tail"};
    EXPECT_TRUE(wolf.CanMultiattack("Bite"));
    EXPECT_FALSE(wolf.CanMultiattack("Claw"));

    // Without a "Multiattack" entry, whatever the options.
    wolf.multiattacks = {wild};
    wolf.multiattacksUsed = {"Bite"};
    // The entry must be called exactly "Multiattack"; the extra letter here is enough to switch
    // the feature off although the option itself has room.
    wolf.abilities = {{"Multiattacks", "", 0}, {"Bite", "", 4}};
    EXPECT_FALSE(wolf.CanMultiattack("Bite"));
}

TEST_F(MonsterTest, SpeedTextsAreCheckedAndGiveSquares) {
    const struct {
        std::string text;
        bool valid;
        std::string line;
        int32_t squares;
    } cases[] = {
        {"30 ft., fly 60 ft. (hover)", true, "", 12},
        {"30 ft., swim 40 ft.", true, "", 6},
        {"40 ft., climb 40 ft., burrow 10 ft.", true, "", 8},
        {"fly 30 ft., 50 ft.", true, "", 10},
        {"60 ft., fly 20 ft.", true, "", 12},
        {"30 ft., teleport 30 ft.", false, "teleport 30 ft. invalid type", 6},
        {"32 ft.", false, "32 ft. speed did not end in 5/0", 6},
        {"30 ft., quickly", false, "quickly did not match regex", 6},
        {"30 ft.,fly 60 ft.", true, "", 12},
        {"", false, "", 0},
    };
    // Each text is both validated and converted, since an invalid one still yields a speed from
    // the part that can be read. Squares are feet divided by 5, rounded down, so "32 ft." gives 6.
    // The larger of walking and flying counts, in either order, while swimming, climbing and
    // burrowing do not raise it: "30 ft., swim 40 ft." stays at 6.
    for (const auto& c : cases) {
        // A new log for each row keeps the line count below about that row alone.
        platform::MemoryDiagnosticLog log;
        EXPECT_EQ(Monster::ValidateSpeedString(c.text, &log), c.valid) << c.text;
        const auto lines = log.Lines();
        // An empty expected line means that nothing may be logged. The empty speed text belongs
        // here too: it is invalid, yet adds no line.
        if (c.line.empty()) {
            EXPECT_TRUE(lines.empty()) << c.text;
        } else {
            ASSERT_EQ(lines.size(), 1u) << c.text;
            EXPECT_EQ(lines[0].condition, c.line);
        }
        wolf.speedString = c.text;
        EXPECT_EQ(wolf.BaseSpeed(), c.squares) << c.text;
    }
    // The log is optional; without one the caller gets just the verdict.
    EXPECT_TRUE(Monster::ValidateSpeedString("25 ft."));
}

TEST_F(MonsterTest, SensesGiveBlindsight) {
    // 30 feet make 6 squares of 5 feet. Darkvision further down is not taken for blindsight and
    // gives 0.
    wolf.senses = "blindsight 30 ft., passive Perception 10";
    EXPECT_EQ(wolf.BlindSightRange(), 6);
    wolf.senses = "darkvision 60 ft.";
    EXPECT_EQ(wolf.BlindSightRange(), 0);
}

TEST_F(MonsterTest, ListedSkillsHaveFixedModifiersAndSavesTheirProficiency) {
    // The numbers behind the results: Dexterity 15 gives +2, Wisdom 12 gives +1 and rating 5 a
    // proficiency bonus of 3.
    wolf.dexterity = 15;
    wolf.wisdom = 12;
    wolf.cr = 5;
    wolf.skills = {{"Stealth", 4}, {"Flying", 9}, {"Perception", 0}};
    EXPECT_EQ(wolf.skills[0].ToString(), "Stealth(+4)");
    EXPECT_EQ(wolf.skills[2].ToString(), "Perception(+0)");
    EXPECT_EQ((Monster::ProficientSkill{"Athletics", -1}).ToString(), "Athletics(-1)");

    // A listed value replaces the computed one: Stealth is 4, not 2 + 3, and Perception is 0
    // although Wisdom would give 1. Acrobatics is not listed and falls back to Dexterity's 2.
    EXPECT_EQ(wolf.GetSkillModifier(Skill::stealth), 4);
    EXPECT_EQ(wolf.GetSkillModifier(Skill::perception), 0);
    EXPECT_EQ(wolf.GetSkillModifier(Skill::acrobatics), 2);
    EXPECT_TRUE(wolf.Proficient(Skill::stealth));
    EXPECT_FALSE(wolf.Proficient(Skill::acrobatics));
    // The unknown name "Flying" is reported while the skills are looked up, and the listed ones
    // still work. Only the first report is compared, so the number of repeats is left open.
    const Strings reports = env.Reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), "no skill found: Flying");

    wolf.proficientSaves = {AbilityType::Dexterity};
    // The Dexterity save adds proficiency, 2 + 3 = 5, while the Wisdom save stays at its plain 1.
    EXPECT_EQ(wolf.RollSave(AbilityType::Dexterity)->TotalModifier(), 5);
    EXPECT_EQ(wolf.RollSave(AbilityType::Wisdom)->TotalModifier(), 1);
    EXPECT_FALSE(wolf.NonProficentArmor());
}

TEST_F(MonsterTest, ArmourClassIsTheTemplatesWithShieldOfFaith) {
    wolf.baseAc = 13;
    wolf.dexterity = 15;
    // The stat block's value is taken as it stands, with no Dexterity added. It counts as
    // unarmoured when it matches 10 plus the Dexterity modifier: 12 at Dexterity 15 does not, 13
    // at Dexterity 16 does.
    EXPECT_EQ(wolf.AC(), 13);
    EXPECT_FALSE(wolf.Unarmored());
    wolf.dexterity = 16;
    EXPECT_TRUE(wolf.Unarmored());
    wolf.effects.push_back(std::make_unique<ShieldOfFaithEffect>());
    EXPECT_EQ(wolf.AC(), 15);
}

TEST_F(MonsterTest, RecordHoldsTheStatBlockValuesThatChange) {
    wolf.cr = 0.25f;
    wolf.speedString = "40 ft.";
    wolf.abilities = {{"Bite", "Hit: 2d4 + 2.", 4}, {"Pack Tactics", "Advantage with an ally near.", 0}};
    wolf.multiattacks = {{{"Bite", "Bite"}}};
    ChangeData record = wolf.Save();
    EXPECT_EQ(record.Get("cr"), "0.25");
    EXPECT_EQ(record.Get("speed_string"), "40 ft.");
    EXPECT_EQ(record.Get("multiattacks_used"), "none");
    // Two semicolons part the fields of an ability and three part the abilities, so names and
    // descriptions may contain single ones.
    EXPECT_EQ(record.Get("abilities"),
              "Bite;;Hit: 2d4 + 2.;;4;;;Pack Tactics;;Advantage with an ally near.;;0");
    EXPECT_EQ(record.Get("multiattacks"), "Bite,Bite");
    // Its own keys follow the creature's.
    const auto& props = record.GetProperties();
    Strings keys;
    for (const auto& prop : props) {
        keys.push_back(prop.key);
    }
    // Stepping back five from the end is valid only if that many keys exist, hence the assertion
    // first.
    ASSERT_GE(keys.size(), 5u);
    EXPECT_EQ(Strings(keys.end() - 5, keys.end()),
              (Strings{"cr", "speed_string", "multiattacks_used", "abilities", "multiattacks"}));

    Monster& copy = Make("Copy");
    // Starts with a used attack so that the record's "none" is seen to clear it.
    copy.multiattacksUsed = {"Claw"};
    copy.UpdateProperties(record);
    EXPECT_EQ(copy.cr, 0.25f);
    EXPECT_EQ(copy.speedString, "40 ft.");
    EXPECT_EQ(copy.abilities, wolf.abilities);
    EXPECT_EQ(copy.multiattacks, wolf.multiattacks);
    EXPECT_TRUE(copy.multiattacksUsed.empty());
    EXPECT_EQ(copy.Save().Get("abilities"), record.Get("abilities"));

    Monster& bare = Make("Bare");
    bare.multiattacks = {};
    const ChangeData bareRecord = bare.Save();
    // An unset speed text leaves its key out, whereas an empty list is written as "none". Reading
    // keeps the two apart: "none" becomes an empty list that clears the receiver's, a missing key
    // becomes nullopt.
    EXPECT_EQ(bareRecord.Get("speed_string"), std::nullopt);
    EXPECT_EQ(bareRecord.Get("abilities"), "none");
    EXPECT_EQ(bareRecord.Get("multiattacks"), "none");
    EXPECT_EQ(bareRecord.GetMultiattacks("multiattacks"), Options{});
    EXPECT_EQ(bareRecord.GetMultiattacks("missing"), std::nullopt);
    EXPECT_EQ(bareRecord.Get("friendly"), "False");

    // Added entries follow those it has; a list replaces them; a used attack is a name.
    ChangeData add;
    add.Set("add_abilities", "Howl;;Frightens.;;0");
    add.Set("multiattacks_used", "Bite");
    copy.UpdateProperties(add);
    ASSERT_EQ(copy.abilities.size(), 3u);
    EXPECT_EQ(copy.abilities[2], (MonsterAbility{"Howl", "Frightens.", 0}));
    EXPECT_EQ(copy.multiattacksUsed, Strings{"Bite"});
    ChangeData replace;
    // The piece without field separators is reported and skipped, and the good entry before it is
    // kept.
    replace.Set("abilities", "Roar;;Loud.;;0;;;broken");
    // An empty name between two commas survives as an entry of its own; it is not dropped.
    replace.Set("multiattacks", "Bite,,Claw;*");
    copy.UpdateProperties(replace);
    EXPECT_EQ(copy.abilities, (std::vector<MonsterAbility>{{"Roar", "Loud.", 0}}));
    EXPECT_EQ(copy.multiattacks, (Options{{{"Bite", "", "Claw"}}, {{"*"}}}));
    EXPECT_EQ(env.Reports(), Strings{"Could not parse monster ability: broken"});
}

TEST_F(MonsterTest, AbilitiesAreTheEntriesThenTheBasicActions) {
    wolf.abilities = {{"Web Walker", "Walks webs.", 0}, {"Keen Hearing", "Hears well.", 0}};
    const auto abilities = wolf.Abilities();
    const auto base = wolf.BaseAbilities();
    ASSERT_EQ(abilities.size(), 2 + base.size());
    EXPECT_EQ(abilities[0]->Name(), "Web Walker");
    EXPECT_EQ(abilities[1]->Name(), "Keen Hearing");
    // Matched by name and position, with the base list's own size, so the test holds when basic
    // actions are added.
    for (std::size_t i = 0; i < base.size(); ++i) {
        EXPECT_EQ(abilities[2 + i]->Name(), base[i]->Name());
    }
    EXPECT_TRUE(wolf.HasAbility(MonsterAbilities::webWalker));
    // Editing the list directly is enough here: HasAbility sees the change without a record being
    // applied in between.
    wolf.abilities.clear();
    EXPECT_FALSE(wolf.HasAbility(MonsterAbilities::webWalker));
}

TEST_F(MonsterTest, ANewModelKeepsTheStatBlockOfTheMonsterItReplaces) {
    wolf.senses = "blindsight 10 ft.";
    wolf.skills = {{"Stealth", 4}};
    wolf.resistances = {DamageType::Cold};
    wolf.immunities = {DamageType::Poison};
    wolf.vulnerabilities = {DamageType::Fire};
    wolf.conditionImmunities = {Condition::poisoned};
    wolf.proficientSaves = {AbilityType::Constitution};
    wolf.size = Size::large;

    Monster& next = Make("Next");
    // The new monster takes the values from the one passed in. A creature that is no monster has
    // no stat block to give, so that case is reported.
    next.OnModelChange(wolf);
    EXPECT_EQ(next.senses, wolf.senses);
    EXPECT_EQ(next.skills.size(), 1u);
    EXPECT_EQ(next.Resistances(), wolf.resistances);
    EXPECT_EQ(next.Immunities(), wolf.immunities);
    EXPECT_EQ(next.Vulnerabilities(), wolf.vulnerabilities);
    EXPECT_EQ(next.ConditionImmunities(), wolf.conditionImmunities);
    EXPECT_EQ(next.proficientSaves, wolf.proficientSaves);
    EXPECT_EQ(next.size, Size::large);
    EXPECT_TRUE(env.Reports().empty());

    auto& creature = env.scene.Create<testing::TestCreature>("creature");
    Monster& other = Make("Other");
    other.OnModelChange(creature);
    EXPECT_EQ(env.Reports(), Strings{"OnModelChange from a nonmonster to a monster"});
}

TEST_F(MonsterTest, IsAnEntityClassSearchedByItsTypesAndSlainForItsExperience) {
    const EntityClass* monsterClass = EntityClasses::Find("Monster");
    ASSERT_NE(monsterClass, nullptr);
    GenericEntity& thing = monsterClass->make(env.scene, "Goblin");
    // A reference cast throws when the type is wrong, while the pointer cast after it gives null,
    // which the expectation can print.
    Entity& made = dynamic_cast<Entity&>(thing);
    EXPECT_NE(dynamic_cast<Monster*>(&made), nullptr);
    EXPECT_EQ(EntityClasses::Of(made), monsterClass);
    EXPECT_FALSE(static_cast<Monster&>(made).friendly);

    wolf.type = "beast";
    wolf.group = "canine";
    wolf.subtype = "wolf";
    EXPECT_TRUE(wolf.SearchString().ends_with(" beast canine wolf"));

    wolf.cr = 0.25f;
    // Rating 0.25 is worth 50 experience, the same table value as above.
    EXPECT_EQ(SlainMonster(wolf), (SlainMonster{"Wolf", 50}));
}

} // namespace
} // namespace talemoot
