/*
 * Checks the picks a player makes when a character is built or gains a level: what is offered,
 * which picks are refused and with what words, and what ends up in the change record. Offers and
 * checks read the hero and, where one is passed, the class level that stores the picks. Writing
 * goes through Modified, which runs a feature on a copy of a record and returns it, while the hero
 * keeps its old values. Reports pile up in the scene for the length of a test, so the order of
 * failing calls matters when they are compared.
 */
#include "features/AbilityScoreImprovement.h"
#include "features/BardAbilities.h"
#include "features/ClericAbilities.h"
#include "features/CustomizedPassiveAbility.h"
#include "features/DwarfAbilities.h"
#include "features/HumanAbilities.h"
#include "features/RogueAbilities.h"
#include "features/SharedAbilities.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/PlayerCharacter.h"
#include "support/ChoiceNames.h"
#include "support/LogScene.h"
#include "sync/ChangeData.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

using testing::ChoiceNames;

class LevelUpChoicesTest : public ::testing::Test {
protected:
    // A class level of the class with these variables.
    static ClassLevel LevelOf(const CharacterClass* ofClass, std::string_view variables) {
        // The text is a row of key:value pairs parted by semicolons, and a list value is parted by
        // commas. The class pointer is dereferenced, so it must not be null.
        return ClassLevel(*ofClass, StringMap::Parse(variables));
    }
    // The record the feature's Modify leaves, starting from the given keys.
    ChangeData Modified(const AbilityData& feature, ClassLevel* classLevel, ChangeData record = {}) {
        std::vector<ChangeData> changes;
        // The record is the helper's own copy, so a caller's starting record stays as it was and
        // the result has to be taken from the return value. A feature could also put out separate
        // changes here; the ones under test must add none.
        feature.Modify(hero, classLevel, record, changes);
        EXPECT_TRUE(changes.empty());
        return record;
    }

    // Declared first because members are built in declaration order and the hero and the class
    // manager are made from it.
    testing::LogScene scene;
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    PlayerCharacter& hero = scene.Make<PlayerCharacter>("hero-1", "Hero");
    const AbilityScoreImprovement& asi = SharedAbilities::abilityScoreImprovement;
};

TEST_F(LevelUpChoicesTest, AbilityScoreImprovementRefusesScoresOverTwenty) {
    EXPECT_FALSE(asi.shown);
    EXPECT_EQ(ChoiceNames(asi.AvailableChoices(nullptr, &hero)),
              (Strings{"Strength", "Dexterity", "Constitution", "Intelligence", "Wisdom", "Charisma"}));
    // Picks are listed newest first, and the first two are the ones being made now. Two on
    // Strength take 18 to 20, which passes, but 19 to 21, which doesn't. In the fifth case
    // Strength is already 20, yet its two picks belong to an earlier grant and are not counted
    // again.
    const struct {
        int32_t strength;
        Strings picks;
        std::optional<std::string> error;
    } cases[] = {
        {18, {"Strength", "Strength"}, std::nullopt},
        {19, {"Strength", "Strength"}, "Can't increase Strength to over 20"},
        {20, {"Strength", "Dexterity"}, "Can't increase Strength to over 20"},
        {19, {"Strength", "Dexterity"}, std::nullopt},
        {20, {"Dexterity", "Wisdom", "Strength", "Strength"}, std::nullopt},
        // Every entry, earlier grants' too, must name an ability exactly.
        {10, {"Dexterity", "Wisdom", "strength"}, "Invalid attribute: strength"},
    };
    hero.dexterity = 14;
    for (const auto& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.picks));
        hero.strength = test.strength;
        EXPECT_EQ(asi.Validate(test.picks, nullptr, &hero), test.error);
    }
}

TEST_F(LevelUpChoicesTest, AbilityScoreImprovementWritesTheRaisedScoresAndConstitutionHitPoints) {
    hero.strength = 18;
    hero.dexterity = 14;
    // Both picks go to one score, so it rises by two: 18 + 1 + 1 = 20.
    ClassLevel twice =
        LevelOf(CharacterClassManager::fighter(), "level:4;Ability Score Improvement:Strength,Strength");
    EXPECT_EQ(Modified(asi, &twice).GetInt("strength"), 20);
    // Four picks are stored by level 8, but Modify applies just the newest pair. From 19, one
    // Strength gives 20; applying all three Strength picks would give 22.
    ClassLevel pair = LevelOf(CharacterClassManager::fighter(),
                              "level:8;Ability Score Improvement:Strength,Dexterity,Strength,Strength");
    ChangeData already;
    already.Set("strength", 19);
    const ChangeData both = Modified(asi, &pair, already);
    EXPECT_EQ(both.GetInt("strength"), 20) << "the record's pending score is the base";
    EXPECT_EQ(both.GetInt("dexterity"), 15);

    // Reaching total level 4 from 3: each level gains the better modifier.
    hero.classLevels = {LevelOf(CharacterClassManager::fighter(), "level:3")};
    hero.hpMax = 30;
    hero.hp = 25;
    // The gain is the change in the Constitution modifier times the new total level. From 13 to 14
    // it goes from +1 to +2, so four levels give 4. From 14 to 15 it stays +2 and gives nothing,
    // and from 14 to 16 it becomes +3 and gives 4 again.
    const struct {
        int32_t constitution;
        const char* picks;
        int32_t gained;
    } cases[] = {
        {13, "Constitution,Strength", 4},
        {14, "Constitution,Strength", 0},
        {14, "Constitution,Constitution", 4},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.constitution);
        hero.constitution = test.constitution;
        ClassLevel raised = LevelOf(CharacterClassManager::fighter(),
                                    std::string("level:4;Ability Score Improvement:") + test.picks);
        // The record already holds the hit points of the new level, and the gain goes on top of
        // these: 38 + 4 = 42. Starting from the hero's own 30 would lose them.
        ChangeData rolled;
        rolled.Set("hpMax", 38);
        rolled.Set("hp", 33);
        const ChangeData record = Modified(asi, &raised, rolled);
        EXPECT_EQ(record.GetInt("hpMax"), 38 + test.gained);
        EXPECT_EQ(record.GetInt("hp"), 33 + test.gained);
    }
    // Checked before the bad pick below, so that its report can be compared as the only one.
    EXPECT_TRUE(scene.env.Reports().empty());

    ClassLevel wrong =
        LevelOf(CharacterClassManager::fighter(), "level:4;Ability Score Improvement:Luck,Strength");
    // One bad name cancels the whole grant: the valid Strength pick next to it is not written
    // either.
    EXPECT_EQ(Modified(asi, &wrong).GetProperties().size(), 0U);
    EXPECT_EQ(scene.env.Reports(), Strings{"invalid attribute: Luck"});
}

TEST_F(LevelUpChoicesTest, ExpertiseOffersEverySkillAndNeedsTheProficiencyLate) {
    const Strings bard = ChoiceNames(BardAbilities::expertise.AvailableChoices(nullptr, &hero));
    ASSERT_EQ(bard.size(), Skill::all.size());
    // The rogue's list is the skills plus one tool at its end, hence the size of one more than the
    // bard's.
    const Strings rogue = ChoiceNames(RogueAbilities::expertise.AvailableChoices(nullptr, &hero));
    EXPECT_EQ(rogue.back(), "thieves' tools");
    EXPECT_EQ(rogue.size(), Skill::all.size() + 1);

    // The earlier grant's picks stay offered; choosing one again is refused with its reason.
    const ClassLevel first = LevelOf(CharacterClassManager::rogue(), "level:5;Expertise:Stealth,Perception");
    EXPECT_EQ(ChoiceNames(RogueAbilities::expertise.AvailableChoices(&first, &hero)), rogue);
    EXPECT_EQ(
        RogueAbilities::expertise.Validate({"Athletics", "Stealth", "Stealth", "Perception"}, &first, &hero),
        "Can't choose Stealth twice.");
    EXPECT_EQ(
        RogueAbilities::expertise.Validate({"Athletics", "Insight", "Stealth", "Perception"}, &first, &hero),
        std::nullopt);

    // Proficiencies are stored here in lower case while the picks are titled, so the late check
    // has to match them without regard to case.
    hero.proficiencies = {"stealth", "perception", "athletics", "insight"};
    const ClassLevel sixth =
        LevelOf(CharacterClassManager::rogue(), "level:6;Expertise:Athletics,Insight,Stealth,Perception");
    EXPECT_EQ(RogueAbilities::expertise.LateValidate(hero, &sixth, ChangeData()), std::nullopt);
    // An empty record has no proficiency list, so the hero's own is read, and that one lacks
    // Arcana.
    const ClassLevel arcana =
        LevelOf(CharacterClassManager::rogue(), "level:6;Expertise:Athletics,Arcana,Stealth,Perception");
    EXPECT_EQ(RogueAbilities::expertise.LateValidate(hero, &arcana, ChangeData()),
              "You must already be proficient in Arcana before gaining expertise.");
    // The pending list of the level-up record is the one read when it is there.
    ChangeData pending;
    // This list has Arcana, which the hero's lacks, so passing proves that the pending list was
    // read.
    pending.Set("proficiencies", Strings{"arcana", "athletics", "stealth", "perception"});
    EXPECT_EQ(RogueAbilities::expertise.LateValidate(hero, &arcana, pending), std::nullopt);

    const auto live =
        std::dynamic_pointer_cast<Expertise>(RogueAbilities::expertise.GetAbility(hero, &sixth));
    ASSERT_NE(live, nullptr);
    // The live ability carries the picks of both grants, in their stored order.
    EXPECT_EQ(live->choices, (Strings{"Athletics", "Insight", "Stealth", "Perception"}));
}

TEST_F(LevelUpChoicesTest, BonusProficienciesOfferTheMissingSkillsAndAddToThePendingList) {
    // One name is in lower case and one is titled; both must drop their skill from the offer,
    // which makes it two shorter.
    hero.proficiencies = {"stealth", "Arcana"};
    const Strings offered = ChoiceNames(BardAbilities::bonusProficiencies.AvailableChoices(nullptr, &hero));
    EXPECT_EQ(offered.size(), Skill::all.size() - 2);
    EXPECT_EQ(std::ranges::count(offered, "Stealth") + std::ranges::count(offered, "Arcana"), 0);
    EXPECT_EQ(BardAbilities::bonusProficiencies.Validate({"History", "History", "Nature"}, nullptr, &hero),
              "Can't choose History twice.");

    // The record starts without a list, so the hero's is copied into it and the three picks are
    // appended, with the old entries' order and case kept.
    ClassLevel lore =
        LevelOf(CharacterClassManager::bard(), "level:3;Bonus Proficiencies:History,Nature,Medicine");
    EXPECT_EQ(Modified(BardAbilities::bonusProficiencies, &lore).GetList("proficiencies"),
              (Strings{"stealth", "Arcana", "History", "Nature", "Medicine"}));
    EXPECT_EQ(hero.proficiencies, (Strings{"stealth", "Arcana"})) << "the character waits for its record";

    ChangeData pending;
    // The hero has no heavy armor, but the pending list does. The result also lacks the hero's two
    // skills, because a pending list replaces the hero's and is not merged with it.
    pending.Set("proficiencies", Strings{"heavy armor"});
    EXPECT_EQ(Modified(ClericAbilities::heavyArmorProficiency, nullptr, pending).GetList("proficiencies"),
              Strings{"heavy armor"})
        << "a fixed proficiency already listed is not added again";
}

TEST_F(LevelUpChoicesTest, ADwarfsToolFollowsItsWeaponsInOneProficiencyList) {
    hero.proficiencies = {"light armor"};
    // A race's pick is kept in the hero's own variables, so these features are run without a class
    // level.
    hero.variables.Set("Tool Proficiency", "Mason's Tools");
    ChangeData record = Modified(DwarfAbilities::dwarvenCombatTraining, nullptr);
    // The second feature must be given the first one's record. Starting from an empty one, it
    // would copy the hero's list again and the four weapons would be lost.
    record = Modified(DwarfAbilities::toolProficiency, nullptr, record);
    EXPECT_EQ(record.Get("proficiencies"),
              "light armor,battleaxe,handaxe,light hammer,warhammer,Mason's Tools");
    EXPECT_EQ(ChoiceNames(DwarfAbilities::toolProficiency.AvailableChoices(nullptr, &hero)),
              (Strings{"Smith's Tools", "Brewer's Supplies", "Mason's Tools"}));

    // With no stored pick the feature writes nothing and reports it, instead of adding an empty
    // tool.
    hero.variables = StringMap();
    EXPECT_EQ(Modified(DwarfAbilities::toolProficiency, nullptr).GetProperties().size(), 0U);
    EXPECT_EQ(scene.env.Reports(), Strings{"no tool proficiencies were choosen: something is off!"});
}

TEST_F(LevelUpChoicesTest, AHumanPicksOneMoreLanguageByItsTitledName) {
    // Names are shown with just the first letter raised, so the language stored as deepSpeech is
    // offered as Deepspeech.
    const Strings offered = ChoiceNames(HumanAbilities::additonalLanguage.AvailableChoices(nullptr, &hero));
    EXPECT_EQ(offered.size(), 15U);
    for (const char* shown : {"Dwarvish", "Deepspeech", "Undercommon"}) {
        EXPECT_EQ(std::ranges::count(offered, shown), 1) << shown;
    }
    for (const char* left : {"Common", "Druidic", "Thievescant"}) {
        EXPECT_EQ(std::ranges::count(offered, left), 0) << left;
    }

    hero.languages = "common";
    // The titled pick has to be turned back into the stored spelling before it joins the text.
    hero.variables.Set("Additional Language", "Deepspeech");
    EXPECT_EQ(Modified(HumanAbilities::additonalLanguage, nullptr).Get("languages"), "common, deepSpeech");
    // With nothing before it, the new language must not be led by a separator.
    hero.languages = "";
    EXPECT_EQ(Modified(HumanAbilities::additonalLanguage, nullptr).Get("languages"), "deepSpeech");

    // An unknown language and a missing pick both leave the record empty but are told apart by
    // their reports, which come in the order of these calls.
    hero.variables.Set("Additional Language", "Klingon");
    EXPECT_EQ(Modified(HumanAbilities::additonalLanguage, nullptr).GetProperties().size(), 0U);
    hero.variables = StringMap();
    EXPECT_EQ(Modified(HumanAbilities::additonalLanguage, nullptr).GetProperties().size(), 0U);
    EXPECT_EQ(scene.env.Reports(), (Strings{"error parsing choosen language: Klingon",
                                            "no languages were choosen: something is off!"}));
}

TEST_F(LevelUpChoicesTest, APathChoiceOffersTheClassPathsWithTheirDescriptions) {
    const ClassLevel cleric = LevelOf(CharacterClassManager::cleric(), "none");
    // The paths come from the class of the level passed in, so no hero is needed; without a level,
    // the last check gets an empty list.
    const auto offered = ClericAbilities::divineDomain.AvailableChoices(&cleric, nullptr);
    ASSERT_EQ(offered.size(), CharacterClassManager::cleric()->paths.size());
    // Stops the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front()->Name(), ClericAbilities::lifeDomain.Name());
    EXPECT_EQ(offered.front()->Description(), ClericAbilities::lifeDomain.Description());
    EXPECT_TRUE(ClericAbilities::divineDomain.AvailableChoices(nullptr, nullptr).empty());
}

} // namespace
} // namespace talemoot
