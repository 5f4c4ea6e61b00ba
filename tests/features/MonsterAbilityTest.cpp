/*
 * Checks how a monster's ability entry, made of a name, a text and a number, is written as text,
 * read back and turned into a live ability. Single entries go through ToString and TryParse, while
 * a change record joins several of them and skips those it can't read, reporting each. GetAbility
 * then gives either a shared feature or a passive one built from the entry itself. A last test
 * reads the blindsight range out of a senses line.
 */
#include "features/MonsterAbility.h"

#include "features/MonsterAbilities.h"
#include "play/Ability.h"
#include "support/TestCreature.h"
#include "support/TestEnvironment.h"
#include "sync/ChangeData.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Abilities = std::vector<MonsterAbility>;
using Strings = std::vector<std::string>;

class MonsterAbilityTest : public ::testing::Test {
protected:
    // Gathers the reports and crash messages the tests compare, and owns the scene the creature is
    // made in.
    testing::TestEnvironment env;
};

TEST_F(MonsterAbilityTest, TextFormReadsBackOnlyWithExactlyThreeFields) {
    const MonsterAbility bite{"Bite", "Melee Weapon Attack: reach 5 ft. Hit: 1d6 + 2 piercing.", 4};
    EXPECT_EQ(bite.ToString(), "Bite;;Melee Weapon Attack: reach 5 ft. Hit: 1d6 + 2 piercing.;;4");
    EXPECT_EQ(MonsterAbility::TryParse(bite.ToString()), bite);
    // A single semicolon inside a name is allowed. The empty text leaves its two separators side
    // by side, which gives four semicolons in a row.
    EXPECT_EQ((MonsterAbility{"Nimble; Escape", "", -1}).ToString(), "Nimble; Escape;;;;-1");

    // The number of fields alone decides whether an entry reads. A third field that is no number,
    // or is too big for 32 bits, becomes 0, and empty fields are kept, so four semicolons read as
    // two empty texts and a 0.
    const struct {
        std::string text;
        std::optional<MonsterAbility> ability;
    } cases[] = {
        {"Claw;;Slash;;x", MonsterAbility{"Claw", "Slash", 0}},
        {";;;;", MonsterAbility{"", "", 0}},
        {"Claw;;Slash;;99999999999", MonsterAbility{"Claw", "Slash", 0}},
        {"Claw;;Slash", std::nullopt},
        {"Claw;;Slash;;3;;4", std::nullopt},
        {"Claw", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonsterAbility::TryParse(c.text), c.ability) << c.text;
    }
}

TEST_F(MonsterAbilityTest, ToStringRefusesFieldsThatWouldNotReadBack) {
    // A semicolon at the edge of a field would run into the separator: a name ending in one gives
    // three in a row, which is also what parts whole entries in a record.
    const struct {
        MonsterAbility ability;
        std::string error;
    } cases[] = {
        {{"Bite;;Claw", "", 0}, "name should not contain ';;'"},
        {{"Bite", "one;;two", 0}, "desc should not contain ';;'"},
        {{";Bite", "", 0}, "name should not begin or end with ';'"},
        {{"Bite;", "", 0}, "name should not begin or end with ';'"},
        {{"Bite", ";text", 0}, "desc should not begin or end with ';'"},
        {{"Bite", "text;", 0}, "desc should not begin or end with ';'"},
    };
    for (const auto& c : cases) {
        try {
            (void)c.ability.ToString();
            // Reached when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.error;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST_F(MonsterAbilityTest, RecordsJoinEntriesAndLeaveOutThoseThatDoNotRead) {
    ChangeData record;
    const Abilities two{{"Bite", "Hit: 1d4.", 3}, {"Keen Smell", "Advantage on smell.", 0}};
    record.Set("abilities", two);
    // An empty list is written as a word of its own, so that it reads back as an empty list and
    // not as a missing key, which gives no value.
    record.Set("add_abilities", Abilities{});
    EXPECT_EQ(record.Get("abilities"), "Bite;;Hit: 1d4.;;3;;;Keen Smell;;Advantage on smell.;;0");
    EXPECT_EQ(record.Get("add_abilities"), "none");
    EXPECT_EQ(record.GetMonsterAbilities("abilities"), two);
    EXPECT_EQ(record.GetMonsterAbilities("add_abilities"), Abilities{});
    EXPECT_EQ(record.GetMonsterAbilities("missing"), std::nullopt);
    EXPECT_TRUE(env.Reports().empty());

    ChangeData bad;
    // The middle entry has one field instead of three. It is dropped and reported by its text, and
    // its neighbours still read.
    bad.Set("abilities", "Bite;;Hit: 1d4.;;3;;;Roar;;;Keen Smell;;Advantage on smell.;;0");
    EXPECT_EQ(bad.GetMonsterAbilities("abilities"), two);
    EXPECT_EQ(env.Reports(), Strings{"Could not parse monster ability: Roar"});
    EXPECT_TRUE(env.crashReporter.Messages().empty());
}

TEST_F(MonsterAbilityTest, EntriesGiveTheSharedFeatureOrAPassiveAbilityOfTheirOwn) {
    auto& spider = env.scene.Create<testing::TestCreature>("spider");
    // Comparing the address of the feature shows that this entry uses the shared one and not a
    // copy with its own text.
    const auto walker = MonsterAbility{"Web Walker", "Walks on webs.", 0}.GetAbility(spider);
    const auto* walkerPassive = dynamic_cast<const BasicPassiveAbility*>(walker.get());
    ASSERT_NE(walkerPassive, nullptr);
    EXPECT_EQ(walkerPassive->data, &MonsterAbilities::webWalker);
    EXPECT_EQ(walker->character, &spider);

    // Both abilities are kept alive until the last check. If the first were gone, the second's
    // feature could be given the same address and the comparison would prove nothing.
    const auto first = MonsterAbility{"Spider Climb", "Climbs walls.", 0}.GetAbility(spider);
    const auto second = MonsterAbility{"Spider Climb", "Climbs walls.", 0}.GetAbility(spider);
    const auto* own = dynamic_cast<const BasicPassiveAbility*>(first.get());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Name(), "Spider Climb");
    EXPECT_EQ(own->data->description, "Climbs walls.");
    EXPECT_EQ(own->character, &spider);
    EXPECT_NE(own->data, &MonsterAbilities::webWalker);
    // Each entry's ability is its own feature, not any other's.
    EXPECT_NE(own->data, dynamic_cast<const BasicPassiveAbility&>(*second).data);
}

TEST_F(MonsterAbilityTest, BlindsightComesFromTheSensesText) {
    // Feet become squares of five, rounded down: 30 gives 6 and 7 gives 1. The second case gives 2
    // and not 12, so darkvision's number is not picked up. The word must be in lower case, and a
    // text without it gives 0.
    const struct {
        std::string senses;
        int32_t squares;
    } cases[] = {
        {"blindsight 30 ft., passive Perception 10", 6},
        {"blindsight 10 ft., darkvision 60 ft., passive Perception 10", 2},
        {"darkvision 60 ft., blindsight 60 ft. (blind beyond this radius)", 12},
        {"blindsight 7 ft.", 1},
        {"darkvision 60 ft., passive Perception 10", 0},
        {"Blindsight 30 ft.", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonsterAbilities::BlindsightRange(c.senses), c.squares) << c.senses;
    }
}

} // namespace
} // namespace talemoot
