/*
 * Pins what short and long rests recover and which records they append. A rest starts from the
 * pending hit points, newHp, and ends in a modify record; a short rest that spends dice also adds
 * a chat line if the creature has a player. The dice are scripted, so the number of queued values
 * shows how many hit dice a rest may spend.
 */
#include "rules/Character.h"
#include "support/CreatureScene.h"
#include "support/ScriptedRandom.h"
#include "util/TextSplit.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::TestCreature;

class CharacterRestsTest : public ::testing::Test {
protected:
    CharacterRestsTest() {
        hero.player = scene.open.ann;
        hero.hitDice = {8, 8, 8, 8};
        hero.constitution = 14;
        hero.hpMax = 30;
        SetHp(20);
    }
    void SetHp(int32_t value) {
        // Both values are set together, so no pending damage or healing is left over from an
        // earlier step.
        hero.hp = value;
        hero.newHp = value;
    }

    testing::CreatureScene scene;
    testing::ScriptedRandom random;
    TestCreature& hero = scene.Place("100000001");
    std::vector<ChangeData> changes;
};

TEST_F(CharacterRestsTest, AShortRestSpendsDiceOneAtATimeUntilTheMaximum) {
    // Constitution 14 adds 2 to each die: 3 + 2 = 5 brings 20 to 25, then 6 + 2 = 8 would pass 30
    // and is cut to 5. Two dice stay unspent because the maximum is reached.
    random.QueueInts({3, 6});
    hero.ShortRest(changes);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].Get("type"), "chat");
    EXPECT_EQ(changes[0].Get("message"), "used 2 hit dice to recover 10 hp.");
    EXPECT_EQ(SplitAt(changes[0].Get("rolls").value_or(""), '\n').size(), 2u) << "one roll text a die";
    EXPECT_EQ(changes[1].Get("type"), "modify");
    EXPECT_EQ(changes[1].Get("hp"), "30") << "5, then 8 capped at the 5 missing";
    EXPECT_EQ(changes[1].Get("hit_dice_used"), "8,8");
    EXPECT_FALSE(changes[1].Get("remove_conditions"));
    EXPECT_EQ(hero.newHp, 30);
}

TEST_F(CharacterRestsTest, ADieAddsNothingBelowZeroAndOnlyTheDiceOfThisRestAreCounted) {
    hero.constitution = 1;
    hero.hitDiceUsed = {8, 8};
    hero.player.reset();
    SetHp(0);
    // Constitution 1 takes 5 from each die, so 2 and 1 both fall below zero and count as 0. Two of
    // the four dice were already spent, which leaves two to roll.
    random.QueueInts({2, 1});
    hero.ShortRest(changes);
    ASSERT_EQ(changes.size(), 1u) << "no chat line for a creature without a player";
    EXPECT_EQ(changes[0].Get("hp"), "0");
    EXPECT_EQ(changes[0].Get("hit_dice_used"), "8,8,8,8");
    EXPECT_EQ(changes[0].Get("remove_conditions"), "unconscious");

    hero.hitDiceUsed = {8, 8};
    hero.constitution = 14;
    hero.player = scene.open.ann;
    changes.clear();
    random.QueueInts({4});
    SetHp(20);
    // Recovery is counted from the pending 24, not from hp: 4 + 2 = 6 reaches 30 with one die.
    hero.newHp = 24;
    hero.hpMax = 30;
    hero.ShortRest(changes);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].Get("message"), "used 1 hit dice to recover 6 hp.");
}

TEST_F(CharacterRestsTest, ARestedCreatureAtItsMaximumSpendsNothing) {
    hero.newConditions = {Condition::exhaustion1, Condition::exhaustion2, Condition::exhaustion3,
                          Condition::exhaustion4};
    // The fourth exhaustion level halves 30 to 15, so the creature is already full and no die is
    // queued.
    SetHp(15);
    hero.ShortRest(changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], hero.ModifyChange()) << "only the record's identity, at the halved maximum";

    hero.dead = true;
    SetHp(1);
    changes.clear();
    hero.ShortRest(changes);
    EXPECT_TRUE(changes.empty());
}

TEST_F(CharacterRestsTest, ALongRestRegainsHalfTheHitDiceLargestFirst) {
    struct Case {
        std::vector<int32_t> dice;
        std::vector<int32_t> spent;
        std::string left;
    };
    // Five dice give back two, the largest first: 10,10,10,6,6 becomes 10,6,6. A single die halves
    // to 0, but one is still regained. An empty list is written as "none".
    const Case cases[] = {
        {{10, 10, 10, 6, 6}, {10, 6, 10, 6, 10}, "10,6,6"},
        {{10, 10, 10, 6, 6}, {6}, "none"},
        {{8}, {8}, "none"},
    };
    for (const Case& c : cases) {
        hero.hitDice = c.dice;
        hero.hitDiceUsed = c.spent;
        changes.clear();
        hero.LongRest(changes);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].Get("hit_dice_used"), c.left) << c.left;
        EXPECT_EQ(changes[0].Get("hp"), "30");
    }
}

TEST_F(CharacterRestsTest, ALongRestWakesTheUnconsciousAndLeavesTheDeadDead) {
    SetHp(0);
    hero.newConditions = {Condition::unconscious, Condition::exhaustion1, Condition::exhaustion2};
    hero.LongRest(changes);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].Get("remove_conditions"), "exhaustion2") << "one exhaustion level first";
    EXPECT_EQ(changes[1].Get("hp"), "30");
    EXPECT_EQ(changes[1].Get("remove_conditions"), "unconscious");

    hero.dead = true;
    // Half of four dice is two, so one of the three spent remains. The first record is the
    // exhaustion level left from the rest above.
    hero.hitDiceUsed = {8, 8, 8};
    changes.clear();
    hero.LongRest(changes);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FALSE(changes[1].Get("hp"));
    EXPECT_EQ(changes[1].Get("hit_dice_used"), "8");
}

} // namespace
} // namespace talemoot
