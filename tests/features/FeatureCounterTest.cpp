/*
 * Checks the counting of used class features, which are kept as numbers inside a class level's
 * text. A use does not touch the class level: it puts a whole new text, with the counter moved,
 * into a change record under the class's name. The tests cover the reading of bad counts, two
 * counters written to one record, and arithmetic that stops at the ends of the int range. The last
 * test takes a real feature through the same path with its counter already at the top.
 */
#include "features/FeatureCounter.h"

#include "features/Indomitable.h"
#include "rules/CharacterClassManager.h"
#include "rules/ClassLevel.h"
#include "rules/PlayerCharacter.h"
#include "rules/SavingThrow.h"
#include "support/LogScene.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace talemoot {
namespace {

constexpr int32_t most = std::numeric_limits<int32_t>::max();
constexpr int32_t least = std::numeric_limits<int32_t>::min();

class FeatureCounterTest : public ::testing::Test {
protected:
    // The text is parsed afresh on each call, so a test can compare a class level with its
    // starting text after a use.
    ClassLevel Barbarian(const std::string& variables) const {
        return ClassLevel(*CharacterClassManager::barbarian(), StringMap::Parse(variables));
    }

    testing::LogScene scene;
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    PlayerCharacter& hero = scene.Make<PlayerCharacter>("hero-1", "Hero");
};

TEST_F(FeatureCounterTest, AUseStoresACopyWithTheCounterMovedAndHeldAtTheIntRange) {
    struct Case {
        const char* label;
        std::string variables;
        int32_t by;
        std::string stored;
    };
    const std::string top = std::to_string(most);
    // A counter that is already there keeps its place in the text, and a missing one goes to the
    // end. A count that can't be read, is negative or doesn't fit an int starts from 0, so a step
    // of 1 stores 1, and -40 doesn't become -39.
    const std::vector<Case> cases = {
        {"absent counts 0", "level:5", 1, "level:5;Rage:1"},
        {"present rises in place", "Rage:2;level:5", 1, "Rage:3;level:5"},
        {"at the largest int stays", "level:5;Rage:" + top, 1, "level:5;Rage:" + top},
        {"a large step stops at the top", "level:5;Rage:7", most, "level:5;Rage:" + top},
        {"unreadable text counts 0", "level:5;Rage:lots", 1, "level:5;Rage:1"},
        {"a negative count counts 0", "level:5;Rage:-40", 1, "level:5;Rage:1"},
        {"beyond the int range counts 0", "level:5;Rage:99999999999", 1, "level:5;Rage:1"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.label);
        const ClassLevel level = Barbarian(each.variables);
        std::vector<ChangeData> changes;
        FeatureCounter::Append(hero, level, "Rage", changes, each.by);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].Get("Barbarian"), each.stored);
        EXPECT_EQ(changes[0].Get("entity_id"), "hero-1");
        EXPECT_EQ(changes[0].Get("type"), "modify");
        // The character's own class level is never edited.
        EXPECT_EQ(level.variables.ToString(), StringMap::Parse(each.variables).ToString());
    }
}

TEST_F(FeatureCounterTest, ASecondWriteOfOneClassKeepsTheFirst) {
    ChangeData change = hero.ModifyChange();
    change.Set("bonus_used", true);
    const ClassLevel level = Barbarian("level:11");
    FeatureCounter::Write(change, level, "Rage");
    // The class level still reads "level:11", so the second write has to build on the text already
    // in the record. Starting from the class level again would drop Rage:1.
    FeatureCounter::Write(change, level, "Relentless Rage");
    EXPECT_EQ(change.Get("Barbarian"), "level:11;Rage:1;Relentless Rage:1");
    EXPECT_EQ(change.Get("bonus_used"), "True");

    ChangeData classless = hero.ModifyChange();
    // A class level without a class has no name to write under, so the record gets no entry.
    FeatureCounter::Write(classless, ClassLevel(), "Rage");
    EXPECT_EQ(classless.Get("Barbarian"), std::nullopt);
}

TEST_F(FeatureCounterTest, ArithmeticOnCountersStopsAtTheEndsOfTheIntRange) {
    EXPECT_EQ(FeatureCounter::Add(most, 1), most);
    EXPECT_EQ(FeatureCounter::Add(least, -1), least);
    EXPECT_EQ(FeatureCounter::Add(3, 4), 7);
    EXPECT_EQ(FeatureCounter::Multiply(5, most), most);
    // A product too low for an int stops at the lowest value and doesn't wrap to a positive one.
    EXPECT_EQ(FeatureCounter::Multiply(-5, most), least);
    EXPECT_EQ(FeatureCounter::Multiply(5, 3), 15);
}

TEST_F(FeatureCounterTest, IndomitableAtTheLargestCountStaysThere) {
    ClassLevel fighter(*CharacterClassManager::fighter(), StringMap::Parse("level:9"));
    // The count is set to the largest int before the fighter is copied into the hero, since later
    // changes to this local would not reach the copy.
    fighter.variables.Set("Indomitable", most);
    hero.classLevels = {fighter};
    hero.UpdateProperties(ChangeData());
    testing::ScriptedRandom random;
    random.QueueInts({3});
    std::vector<ChangeData> ignored;
    const SavingThrow save = hero.RollSave(AbilityType::Dexterity, std::nullopt, 30, ignored);
    const auto indomitable = hero.GetAbility<Indomitable>();
    ASSERT_NE(indomitable, nullptr);
    EXPECT_EQ(indomitable->NumUsed(), most);
    std::vector<ChangeData> changes;
    indomitable->Use(save, changes);
    ASSERT_EQ(changes.size(), 2u);
    // One more use would overflow a plain addition; the stored count must stay at the top.
    EXPECT_EQ(changes[0].Get("Fighter"), "level:9;Indomitable:" + std::to_string(most));
}

} // namespace
} // namespace talemoot
