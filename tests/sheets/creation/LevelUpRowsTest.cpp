/*
 * Turns a character and one class level into rows of selectors, then turns picks into either one
 * error text or the change records to send. LevelUpRows keeps the class's rows apart from those of
 * the picked path, which are rebuilt when the path changes. LevelUp takes the picks in selector
 * order and the hit points gained. It leaves the character as it was, so the tests read the new
 * values from the records in its Outcome.
 */
#include "sheets/creation/LevelUpRows.h"

#include "features/ChoosePathData.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/CharacterClassPath.h"
#include "rules/PlayerCharacter.h"
#include "rules/Race.h"
#include "support/LogScene.h"
#include "sync/ChangeData.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class LevelUpRowsTest : public ::testing::Test {
protected:
    // The hero with one class level of these variables.
    LevelUpRows Raising(const CharacterClass* ofClass, std::string_view variables) {
        // Replaces all levels the hero had, so a test can call this again for another class
        // without making a multiclass character.
        hero.classLevels = {ClassLevel(*ofClass, StringMap::Parse(variables))};
        return LevelUpRows(hero, hero.classLevels.front());
    }

    // Declared first because the references below are made from it.
    testing::LogScene scene;
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    PlayerCharacter& hero = scene.Make<PlayerCharacter>("hero-1", "Hero");
};

TEST_F(LevelUpRowsTest, SelectorsStartOnTheirOwnOptionAndPicksGrowTheStoredList) {
    // Stored in lower case while the picks are capitalised: Athletics still counts as known, and
    // Arcana is refused because it is not here.
    hero.proficiencies = {"stealth", "perception", "athletics", "insight"};
    LevelUpRows view = Raising(CharacterClassManager::rogue(), "level:5;Expertise:Stealth,Perception");
    ASSERT_EQ(view.classAbilities.Rows().size(), 1U);
    const LevelUpAbilityView& expertise = *view.classAbilities.Rows().front();
    const auto dropdowns = expertise.Dropdowns();
    ASSERT_EQ(dropdowns.size(), 2U);
    // The selectors start on the two stored skills, one each, and not both on the first option.
    EXPECT_EQ(dropdowns[0]->Index(), 0);
    EXPECT_EQ(dropdowns[1]->Index(), 1);

    // Stealth appears once in these picks; it clashes with the one stored on the level.
    const LevelUpRows::Outcome repeat = view.LevelUp({"Athletics", "Stealth"}, 6);
    EXPECT_EQ(repeat.error, "Can't choose Stealth twice.");
    EXPECT_TRUE(repeat.records.empty());

    const LevelUpRows::Outcome late = view.LevelUp({"Athletics", "Arcana"}, 6);
    EXPECT_EQ(late.error, "You must already be proficient in Arcana before gaining expertise.");
    EXPECT_TRUE(late.records.empty());

    // Current and maximum hit points differ, so the test shows that both grow by the gain of 6: 30
    // to 36 and 20 to 26.
    hero.hpMax = 30;
    hero.hp = 20;
    const LevelUpRows::Outcome done = view.LevelUp({"Athletics", "Insight"}, 6);
    ASSERT_EQ(done.error, std::nullopt);
    ASSERT_EQ(done.records.size(), 1U);
    const ChangeData& record = done.records.front();
    EXPECT_EQ(record.Get("entity_id"), "hero-1");
    EXPECT_EQ(record.Get("type"), "modify");
    EXPECT_EQ(record.GetInt("hpMax"), 36);
    EXPECT_EQ(record.GetInt("hp"), 26);
    // The class's variables travel as one string under the class's name and have to be parsed
    // again.
    const std::optional<std::string> rogue = record.Get("Rogue");
    ASSERT_TRUE(rogue);
    const StringMap stored = StringMap::Parse(*rogue);
    // New picks go in front of the stored ones, which are kept.
    EXPECT_EQ(stored.GetListDefault("Expertise"), (Strings{"Athletics", "Insight", "Stealth", "Perception"}));
    EXPECT_EQ(stored.GetInt("level"), 6);
    EXPECT_EQ(hero.classLevels.front().variables.GetInt("level"), 5) << "the character waits for its record";
}

TEST_F(LevelUpRowsTest, AConstitutionRaiseAddsHitPointsForEveryLevelOnTopOfTheRoll) {
    // Raising 13 to 14 lifts the modifier from +1 to +2. The new level is 4, so that is 4 more hit
    // points on top of the 7 gained: 30 + 7 + 4 = 41.
    hero.constitution = 13;
    hero.hpMax = 30;
    hero.hp = 30;
    LevelUpRows view = Raising(CharacterClassManager::fighter(), "level:3;Martial Archetype:Champion");
    const LevelUpRows::Outcome done = view.LevelUp({"Constitution", "Strength"}, 7);
    ASSERT_EQ(done.error, std::nullopt);
    ASSERT_FALSE(done.records.empty());
    EXPECT_EQ(done.records.front().GetInt("constitution"), 14);
    EXPECT_EQ(done.records.front().GetInt("hpMax"), 30 + 7 + 4);
    EXPECT_EQ(done.records.front().GetInt("hp"), 30 + 7 + 4);
}

TEST_F(LevelUpRowsTest, ThePathPickBringsItsRowsAndEveryRefusalShowsInOneText) {
    {
        LevelUpRows offeringNothing = Raising(CharacterClassManager::fighter(), "level:2");
        EXPECT_FALSE(offeringNothing.pathAbilities.Rows().empty()) << "the selector starts on the first path";
        // Emptying the options leaves no path picked. PathChanged must then clear the path rows
        // and not keep those of the first path.
        offeringNothing.classAbilities.Rows().front()->Dropdowns().front()->SetOptions({});
        offeringNothing.PathChanged();
        EXPECT_TRUE(offeringNothing.pathAbilities.Rows().empty());
    }
    LevelUpRows view = Raising(CharacterClassManager::fighter(), "level:2");
    ASSERT_EQ(view.classAbilities.Rows().size(), 1U);
    ASSERT_EQ(view.classAbilities.Rows().front()->Dropdowns().size(), 1U);
    EXPECT_EQ(view.classAbilities.Rows().front()->Dropdowns().front()->Options().size(),
              CharacterClassManager::fighter()->paths.size());

    const LevelUpRows::Outcome done = view.LevelUp({"champion"}, 8);
    ASSERT_EQ(done.error, std::nullopt);
    ASSERT_FALSE(view.pathAbilities.Rows().empty());
    // The path is stored under the name of the feature that offers it, in the spelling of the
    // pick.
    EXPECT_EQ(StringMap::Parse(*done.records.front().Get("Fighter")).Get("Martial Archetype"), "champion");

    // Picks no selector offers are each refused, in one text.
    LevelUpRows rogue = Raising(CharacterClassManager::rogue(), "level:5;Expertise:Stealth,Perception");
    EXPECT_EQ(rogue.LevelUp({"Flying", "Swimming"}, 5).error,
              "Can't choose Flying for Expertise, Can't choose Swimming for Expertise");
}

TEST_F(LevelUpRowsTest, TheUsersPathPickRebuildsThePathRowsForThatPath) {
    const ChoosePathData order("Order");
    const AbilityData ashStep("Ash Step");
    const AbilityData tideCall("Tide Call");
    // Each path grants one feature of its own at level 1, so the row names tell which path is
    // shown.
    const CharacterClassPath ash("Ash", "", {{1, ashStep}});
    const CharacterClassPath tide("Tide", "", {{1, tideCall}});
    CharacterClass warden;
    warden.name = "Warden";
    warden.hitDiceSize = 8;
    warden.abilities = {{1, order}};
    // The class holds the addresses of these locals, so they are declared before it and outlive
    // the view.
    warden.paths = {&ash, &tide};

    // A level without variables counts as 0, so this raise reaches level 1, where the features
    // above are granted.
    LevelUpRows view(hero, ClassLevel(warden));
    // Reads the rows afresh on each call, since a path change replaces them.
    const auto pathRowNames = [&view] {
        Strings names;
        for (const LevelUpAbilityView* row : view.pathAbilities.Rows()) {
            names.push_back(row->nameText.Text());
        }
        return names;
    };
    EXPECT_EQ(pathRowNames(), Strings{"Ash Step"});
    view.classAbilities.Rows().front()->Dropdowns().front()->Choose(1);
    EXPECT_EQ(pathRowNames(), Strings{"Tide Call"});
    // The selector stands on Tide, but the picks handed in decide: the rows are rebuilt for Ash
    // and Ash is stored.
    const LevelUpRows::Outcome done = view.LevelUp({"Ash"}, 8);
    ASSERT_EQ(done.error, std::nullopt);
    EXPECT_EQ(pathRowNames(), Strings{"Ash Step"});
    EXPECT_EQ(StringMap::Parse(*done.records.front().Get("Warden")).Get("Order"), "Ash");
}

} // namespace
} // namespace talemoot
