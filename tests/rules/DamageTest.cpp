/*
 * Checks damage as a list of shared parts, where a part has a type, a roll and an amount worked
 * out from that roll. Dice are scripted: numbers are queued first and used up in order as rolls
 * are made. Halving and multiplying make new parts that share the old roll, so the tests follow
 * when a change to a roll reaches the amount of a part and when it does not.
 */
#include "rules/Damage.h"

#include "rules/TrueDamage.h"
#include "support/ScriptedRandom.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using ::testing::ElementsAre;
using testing::ScriptedRandom;
using Strings = std::vector<std::string>;

class DamageTest : public ::testing::Test {
protected:
    // One part of a single die showing the amount, of that type.
    std::shared_ptr<DamagePart> PartOf(int32_t amount, DamageType type) {
        // The number must be queued before the part is made, because making it rolls the die.
        random.QueueInts({amount});
        return std::make_shared<DamagePart>(1, 20, type);
    }

    testing::TestEnvironment env;
    ScriptedRandom random;
};

TEST_F(DamageTest, PartsTakeTheirRollsValueNeverBelowZero) {
    // The first two numbers are for the 2d6, giving 3 + 4 + 1 = 8; the last is for the 1d4 further
    // down.
    random.QueueInts({3, 4, 3});
    const Damage damage(2, 6, 1, DamageType::Fire);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0]->Amount(), 8);
    EXPECT_EQ(damage.PrimaryType(), DamageType::Fire);
    EXPECT_EQ(damage.RollString(), "Fire: 2d6+1: 3, 4+1 = 8");

    const auto weak = Roll::Do(1, 4, -2);
    weak->AdditionalModifier(-4, "Curse");
    // The roll itself may go below zero: 3 - 2 - 4 = -3. It is the part that holds its amount at
    // 0, and its text shows both numbers.
    ASSERT_EQ(weak->Value(), -3);
    const DamagePart part(weak, DamageType::Cold);
    EXPECT_EQ(part.Amount(), 0);
    EXPECT_EQ(part.ToString(), "0 Cold");
    EXPECT_EQ(part.RollString(), "Cold: 1d4-2 -4 (Curse): 3-6 = -3 -> 0");
    EXPECT_THROW(DamagePart(nullptr, DamageType::Fire), std::invalid_argument);
}

TEST_F(DamageTest, TextsGroupThePartsByType) {
    Damage damage;
    EXPECT_EQ(damage.ToString(), "");
    EXPECT_EQ(damage.Sum(), 0);
    damage.push_back(PartOf(4, DamageType::Fire));
    damage.push_back(PartOf(2, DamageType::Cold));
    damage.push_back(PartOf(3, DamageType::Fire));
    // Fire adds up to 4 + 3 = 7 and stands where its first part stood. The roll text below does
    // not group and gives a line to each part.
    EXPECT_EQ(damage.ToString(), "7 Fire, 2 Cold");
    EXPECT_EQ(damage.Sum(), 9);
    EXPECT_TRUE(damage.HasType(DamageType::Cold));
    EXPECT_FALSE(damage.HasType(DamageType::Acid));
    EXPECT_EQ(damage.PrimaryType(), DamageType::Fire);
    EXPECT_EQ(damage.RollString(), "Fire: 1d20: 4 = 4\nCold: 1d20: 2 = 2\nFire: 1d20: 3 = 3");
}

TEST_F(DamageTest, HalvingSharesTheRollsAndRoundsDown) {
    Damage damage;
    damage.push_back(PartOf(7, DamageType::Fire));
    damage.push_back(PartOf(1, DamageType::Cold));
    damage.ignoreResistanceImmunity = true;

    // 7 halved is 3 and 1 halved is 0. The flag is not carried over to the halved damage.
    const Damage half = damage.Half("saved");
    EXPECT_FALSE(half.ignoreResistanceImmunity);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(half[0]->Amount(), 3);
    EXPECT_EQ(half[1]->Amount(), 0);
    // Compares pointers: the halved part holds the same roll object, not a copy of it.
    EXPECT_EQ(half[0]->roll, damage[0]->roll);
    EXPECT_EQ(half[0]->reason, "saved");
    EXPECT_EQ(half.RollString(), "Fire: 1d20: 7 = 7 -> 3 saved\nCold: 1d20: 1 = 1 -> 0 saved");
    // The damage it came from is as it was.
    EXPECT_EQ(damage[0]->Amount(), 7);
    EXPECT_EQ(damage[0]->reason, std::nullopt);

    // A reason is added to the part's earlier one.
    const auto resisted = damage[0]->TrueDamagePart(0.5f, "resistance");
    const auto resistedAndSaved = resisted->TrueDamagePart(0.5f, "saved");
    EXPECT_EQ(resistedAndSaved->reason, "resistance saved");
    EXPECT_EQ(resistedAndSaved->Amount(), 1);
    EXPECT_EQ(damage[0]->TrueDamagePart(2.0f, "vulnerable")->Amount(), 14);
    EXPECT_EQ(damage[0]->TrueDamagePart(0.0f, "immune")->Amount(), 0);
    // A factor of 1 leaves the amount equal to the roll, so the text has no arrow, but the reason
    // is still written.
    EXPECT_EQ(damage[0]->TrueDamagePart(1.0f, "none")->RollString(), "Fire: 1d20: 7 = 7 none");
}

TEST_F(DamageTest, AMultipliedAmountLastsUntilItsOwnRollChanges) {
    const auto part = PartOf(7, DamageType::Fire);
    const auto doubled = part->TrueDamagePart(2.0f, "vulnerable");
    EXPECT_EQ(doubled->Amount(), 14);

    // Changing the roll through a part works out its amount anew from the roll, 7 + 1 = 8. The
    // doubling is lost; it does not become 15 or 16.
    doubled->AdditionalModifier(1, "Hex");
    EXPECT_EQ(doubled->Amount(), 8);
    // The other part shares the roll but takes the change only with its own next change.
    EXPECT_EQ(part->roll->Value(), 8);
    EXPECT_EQ(part->Amount(), 7);

    // The die shows 7, so it is rolled again and gives 2. With the Hex modifier still on the
    // shared roll the part comes to 3, while the doubled part keeps its 8.
    random.QueueInts({2});
    part->RerollDiceLessThanOrEqualTo(7, "Savage Attacker");
    EXPECT_EQ(part->Amount(), 3);
    EXPECT_EQ(doubled->Amount(), 8);

    // Far beyond the int range the amount holds at its largest.
    const auto huge =
        std::make_shared<DamagePart>(Roll::Do(0, 6, std::numeric_limits<int32_t>::max()), DamageType::Force);
    EXPECT_EQ(huge->TrueDamagePart(2.0f, "vulnerable")->Amount(), std::numeric_limits<int32_t>::max());
}

TEST_F(DamageTest, ModifiersGoOnTheFirstPart) {
    Damage damage;
    // With no part to take it the modifier is dropped and reported; no part is made up for it.
    damage.AdditionalModifier(2, "Rage");
    EXPECT_EQ(env.Reports(), Strings{"couldn't add modifier - no damage"});
    EXPECT_EQ(env.crashReporter.Messages(), Strings{"couldn't add modifier - no damage"});
    EXPECT_TRUE(damage.empty());

    damage.push_back(PartOf(5, DamageType::Slashing));
    damage.push_back(PartOf(3, DamageType::Fire));
    damage.AdditionalModifier(2, "Rage");
    EXPECT_EQ(damage.ToString(), "7 Slashing, 3 Fire");
    EXPECT_EQ(damage[0]->RollString(), "Slashing: 1d20 +2 (Rage): 5+2 = 7");
    EXPECT_EQ(env.Reports().size(), 1u);
}

TEST_F(DamageTest, DamageWithoutPartsHasNoPrimaryType) {
    // The primary type is that of a part, so callers need to know that there is one before asking.
    EXPECT_THROW(Damage().PrimaryType(), std::out_of_range);
}

TEST_F(DamageTest, TrueDamageHoldsTheSamePartsWithoutTheFlag) {
    random.QueueInts({4});
    Damage damage(Roll::Do(1, 6, 0), DamageType::Piercing);
    damage.push_back(PartOf(2, DamageType::Poison));
    damage.ignoreResistanceImmunity = true;

    const TrueDamage hit(damage);
    EXPECT_FALSE(hit.ignoreResistanceImmunity);
    ASSERT_EQ(hit.size(), 2u);
    // The same part objects are in both lists, so the modifier added below through damage shows in
    // hit: 4 + 1 + 2 = 7.
    EXPECT_EQ(hit[0], damage[0]);
    EXPECT_EQ(hit[1], damage[1]);
    damage[0]->AdditionalModifier(1, "Sharp");
    EXPECT_EQ(hit.Sum(), 7);
    EXPECT_TRUE(TrueDamage().empty());
}

} // namespace
} // namespace talemoot
