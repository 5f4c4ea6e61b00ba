/*
 * Pins how a creature gains and loses conditions and what the rule texts say. The calls change the
 * pending set, newConditions, at once and append a record to the caller's list, while the applied
 * set, conditions, waits for that record. Exhaustion is built on the same calls, with each level
 * held as a condition of its own. The texts are checked apart, without a scene.
 */
#include "rules/Character.h"
#include "rules/ConditionDescriptions.h"
#include "support/CreatureScene.h"
#include "util/TextSplit.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::TestCreature;

class CharacterConditionsTest : public ::testing::Test {
protected:
    // The scene must be declared before orc, which is placed in it during initialisation.
    testing::CreatureScene scene;
    TestCreature& orc = scene.Place("100000001");
    std::vector<ChangeData> changes;
};

TEST_F(CharacterConditionsTest, OnlyConditionsItNeitherHasNorIsImmuneToAreAdded) {
    orc.immunities = {Condition::poisoned};
    // Poisoned is dropped because of the immunity and prone stays, so the two requested conditions
    // give one record with one name.
    orc.AddConditionsChanges(Condition::poisoned, Condition::prone, changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("type"), "modify");
    EXPECT_EQ(changes[0].Get("entity_id"), orc.id);
    EXPECT_EQ(changes[0].Get("add_conditions"), "prone");
    EXPECT_TRUE(orc.Has({Condition::prone})) << "the pending set has it before any record is applied";
    EXPECT_FALSE(orc.conditions.Contains(Condition::prone));

    orc.AddConditionsChanges(Condition::prone, changes);
    // An empty span is a valid request and leaves the list untouched.
    orc.AddConditionsChanges(std::span<const Condition>(), changes);
    EXPECT_EQ(changes.size(), 1u) << "prone again, or nothing, adds no record";
}

TEST_F(CharacterConditionsTest, TheFourthExhaustionLevelHalvesTheHitPointsTheyExceed) {
    struct Case {
        int32_t newHp;
        std::optional<std::string> hp;
        int32_t newHpAfter;
    };
    // A maximum of 21 halves to 10, rounded down. 15 exceeds it and is cut to 10, with hp in the
    // record; 8 is below and 10 is equal, so neither is changed and the record has no hp field at
    // all.
    for (const Case& c : {Case{15, "10", 10}, Case{8, std::nullopt, 8}, Case{10, std::nullopt, 10}}) {
        // The tested hit points end the id, so each ogre in the scene has its own.
        TestCreature& ogre = scene.Place("10000002" + std::to_string(c.newHp));
        ogre.hpMax = 21;
        ogre.newHp = c.newHp;
        changes.clear();
        // The fourth level is given without the lower three, so the halving depends on that
        // condition alone.
        ogre.AddConditionsChanges(Condition::exhaustion4, changes);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].Get("hp"), c.hp) << c.newHp;
        EXPECT_EQ(ogre.newHp, c.newHpAfter) << c.newHp;
        EXPECT_EQ(ogre.HPMax(), 10) << "halved while exhausted to the fourth level";
    }
}

TEST_F(CharacterConditionsTest, OnlyConditionsItHasAreRemoved) {
    // Only the pending set is filled, which shows that removal is decided by it and not by the
    // applied conditions.
    orc.newConditions = {Condition::blinded, Condition::prone};
    orc.RemoveConditionsChanges(std::array{Condition::stunned, Condition::prone, Condition::blinded},
                                changes);
    ASSERT_EQ(changes.size(), 1u);
    // Stunned was never held and is skipped. The names come out as "blinded,prone" although prone
    // was asked for first, so the record doesn't keep the order of the request.
    EXPECT_EQ(changes[0].Get("remove_conditions"), "blinded,prone");
    EXPECT_FALSE(orc.Has({Condition::blinded, Condition::prone}));

    // Prone has already left the pending set, so a second removal adds nothing even before the
    // first record is applied.
    orc.RemoveConditionsChanges(Condition::prone, changes);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(CharacterConditionsTest, ExhaustionClimbsAndFallsOneLevelAtATime) {
    std::vector<Condition> levels;
    for (int i = 0; i < 5; ++i) {
        levels.push_back(orc.NextExhaustionLevel());
        // Each level has to be added before the next is asked for, because NextExhaustionLevel
        // works from the pending set.
        orc.AddConditionsChanges(levels.back(), changes);
    }
    EXPECT_EQ(levels,
              (std::vector<Condition>{Condition::exhaustion1, Condition::exhaustion2, Condition::exhaustion3,
                                      Condition::exhaustion4, Condition::exhaustion5}));
    EXPECT_EQ(orc.MaxExhaustionLevel(), Condition::exhaustion5);

    TestCreature& tired = scene.Place("100000002");
    // A creature at level 3 holds levels 1 to 3 together. Going down removes the highest alone,
    // which leaves 2 as the new maximum.
    tired.newConditions = {Condition::exhaustion1, Condition::exhaustion2, Condition::exhaustion3};
    changes.clear();
    tired.DecreaseExhaustion(changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("remove_conditions"), "exhaustion3");
    EXPECT_EQ(tired.MaxExhaustionLevel(), Condition::exhaustion2);

    TestCreature& fresh = scene.Place("100000003");
    changes.clear();
    // Without any exhaustion there is nothing to remove: no record is made, and the maximum is an
    // empty optional.
    fresh.DecreaseExhaustion(changes);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(fresh.MaxExhaustionLevel(), std::nullopt);
}

TEST(ConditionDescriptionsTest, EachRuleTextHasItsLinesAndBeginning) {
    struct Case {
        Condition condition;
        std::size_t lines;
        std::string_view begins;
    };
    const Case cases[] = {
        {Condition::blinded, 2, "A blinded creature can't see"},
        {Condition::charmed, 2, "A charmed creature can't attack the charmer"},
        {Condition::frightened, 2,
         "A frightened creature has disadvantage on ability checks and attack rolls"},
        {Condition::grappled, 3, "A grappled creature's speed becomes 0"},
        {Condition::invisible, 2, "An invisible creature is impossible to see"},
        {Condition::paralyzed, 4, "A paralyzed creature is incapacitated"},
        {Condition::petrified, 6, "A petrified creature is transformed"},
        {Condition::prone, 3, "A prone creature's only movement option is to crawl"},
        {Condition::restrained, 3, "A restrained creature's speed becomes 0"},
        {Condition::stunned, 3, "A stunned creature is incapacitated"},
        {Condition::unconscious, 5, "An unconscious creature is incapacitated"},
    };
    for (const Case& c : cases) {
        const std::string& text = ConditionDescriptions::For(c.condition);
        // The split counts lines, so a text of two lines has one line break; a break added at the
        // end would change the count.
        EXPECT_EQ(SplitAt(text, '\n').size(), c.lines) << EnumName(c.condition);
        EXPECT_TRUE(text.starts_with(c.begins)) << EnumName(c.condition);
    }
    const auto endsWithStop = [](Condition condition) {
        return ConditionDescriptions::For(condition).ends_with(".");
    };
    // These two texts end without a full stop, and the exact ending is pinned, so tidying the
    // punctuation would fail here.
    EXPECT_FALSE(endsWithStop(Condition::invisible));
    EXPECT_FALSE(endsWithStop(Condition::prone));
    EXPECT_TRUE(endsWithStop(Condition::unconscious));
    EXPECT_FALSE(SplitAt(ConditionDescriptions::For(Condition::unconscious), '\n').front().ends_with("."));

    EXPECT_EQ(
        ConditionDescriptions::For(Condition::deafened),
        "A deafened creature can't hear and automatically fails any ability check that requires hearing.");
    EXPECT_EQ(ConditionDescriptions::For(Condition::incapacitated),
              "An incapacitated creature can't take actions or reactions.");
    EXPECT_EQ(ConditionDescriptions::For(Condition::poisoned),
              "A poisoned creature has disadvantage on attack rolls and ability checks.");
    EXPECT_EQ(ConditionDescriptions::For(Condition::exhaustion1), "Disadvantage on ability checks");
    EXPECT_EQ(ConditionDescriptions::For(Condition::exhaustion2), "Speed halved");
    EXPECT_EQ(ConditionDescriptions::For(Condition::exhaustion3),
              "Disadvantage on attack rolls and saving throws");
    EXPECT_EQ(ConditionDescriptions::For(Condition::exhaustion4), "Hit point maximum halved");
    EXPECT_EQ(ConditionDescriptions::For(Condition::exhaustion5), "Speed reduced to 0");
    // A value that names no condition gives empty text instead of an error.
    EXPECT_EQ(ConditionDescriptions::For(static_cast<Condition>(40)), "");
}

} // namespace
} // namespace talemoot
