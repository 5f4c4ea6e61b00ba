/*
 * Checks dice rolls, their texts, the d20 rules for advantage and disadvantage, and saving throws
 * against scripted dice. A ScriptedRandom is never passed to a roll: while it exists, Roll and
 * D20Roll draw from its queue, and it logs the bounds they asked for. Values therefore have to be
 * queued before the call that draws them. For a plain Roll that is Do or a reroll, but a D20Roll
 * may also draw when it is read, after its reasons have changed.
 */
#include "rules/Roll.h"

#include "rules/AbilityTypeMethods.h"
#include "rules/D20Roll.h"
#include "rules/Dice.h"
#include "rules/SavingThrow.h"
#include "support/ScriptedRandom.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using ::testing::ElementsAre;
using testing::ScriptedRandom;
using IntDraw = ScriptedRandom::IntDraw;
using Draw = ScriptedRandom::Draw;

constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();

// The message of the std::invalid_argument the call throws; "" when it throws none.
std::string Refusal(const std::function<void()>& call) {
    // Just std::invalid_argument is caught; an exception of another type leaves the helper and
    // fails the test.
    try {
        call();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "";
}

TEST(RollTest, EveryDieIsOneDrawUpToItsSides) {
    ScriptedRandom random;
    random.QueueInts({4, 5});
    const auto roll = Roll::Do(2, 6, 3);
    // The upper bound of a draw is exclusive, so a six-sided die asks for 1 up to 7.
    EXPECT_THAT(random.Draws(), ElementsAre(IntDraw{1, 7}, IntDraw{1, 7}));
    EXPECT_THAT(roll->roll, ElementsAre(4, 5));
    EXPECT_EQ(roll->NumSides(), 6);
    EXPECT_EQ(roll->Unmodified(), 9);
    EXPECT_EQ(roll->Value(), 12);

    // Rolling again replaces every die and keeps the rest.
    roll->AdditionalModifier(1, "Bless");
    random.QueueInts({6, 1});
    roll->Reroll();
    EXPECT_THAT(roll->roll, ElementsAre(6, 1));
    EXPECT_EQ(roll->Value(), 11);

    // A die of the largest int has a bound the draw can name.
    random.QueueInts({int32Max - 1});
    // Sides plus one would overflow int32_t here, so the draw runs from 0 to int32Max, exclusive,
    // and one is added afterwards: the queued int32Max - 1 becomes int32Max.
    EXPECT_EQ(Roll::Do(1, int32Max, 0)->Value(), int32Max);
    EXPECT_EQ(random.Draws().back(), Draw(IntDraw{0, int32Max}));
}

TEST(RollTest, TextsShowTheFieldsAndEndWithTheValue) {
    const struct {
        const char* label;
        int32_t numDice;
        int32_t numSides;
        int32_t modifier;
        std::vector<int32_t> dice;
        // Applied after the dice are rolled and before the text is read. Cases without a change
        // hold nullptr, which makes an empty function that must not be called.
        std::function<void(Roll&)> change;
        std::string text;
        int32_t value;
    } cases[] = {
        {"plain", 2, 6, 3, {4, 5}, nullptr, "2d6+3: 4, 5+3 = 12", 12},
        {"no dice", 0, 6, 2, {}, nullptr, "0d6+2: +2 = 2", 2},
        {"negative modifier", 1, 6, -1, {3}, nullptr, "1d6-1: 3-1 = 2", 2},
        {"keep highest",
         4,
         6,
         0,
         {2, 6, 3, 5},
         [](Roll& r) { r.keepHighest = 3; },
         "4d6k3: 2, 6, 3, 5 = 14",
         14},
        {"keep lowest beats keep highest",
         3,
         6,
         0,
         {4, 2, 6},
         [](Roll& r) {
             // With both set, keepLowest wins in the text and in the sum: of 4, 2 and 6 only the 2
             // counts.
             r.keepLowest = 1;
             r.keepHighest = 3;
         },
         "3d6kl1: 4, 2, 6 = 2",
         2},
        {"additional modifier",
         1,
         8,
         0,
         {6},
         [](Roll& r) { r.AdditionalModifier(2, "Rage"); },
         "1d8 +2 (Rage): 6+2 = 8",
         8},
        {"modifiers that cancel",
         1,
         8,
         2,
         {6},
         [](Roll& r) { r.AdditionalModifier(-2, "Bane"); },
         "1d8+2 -2 (Bane): 6 = 6",
         6},
        {"zero additional modifier",
         1,
         4,
         0,
         {1},
         [](Roll& r) { r.AdditionalModifier(0, "Nothing"); },
         "1d4 +0 (Nothing): 1 = 1",
         1},
        {"minimums",
         1,
         20,
         4,
         {3},
         [](Roll& r) {
             // The die of 3 counts as 10, and 10 + 4 = 14 is then lifted to the minimum value of
             // 18. The text still shows the rolled 3, so its sum does not add up to the value at
             // the end.
             r.SetMinimum(10, "Reliable Talent");
             r.SetMinimumValue(18, "Indomitable Might");
         },
         "1d20 (min 10: Reliable Talent) (min value 18: Indomitable Might)+4: 3+4 = 18",
         18},
    };
    for (const auto& c : cases) {
        ScriptedRandom random;
        for (const int32_t die : c.dice) {
            random.QueueInts({die});
        }
        const auto roll = Roll::Do(c.numDice, c.numSides, c.modifier);
        if (c.change) {
            c.change(*roll);
        }
        EXPECT_EQ(roll->ToString(), c.text) << c.label;
        EXPECT_EQ(roll->Value(), c.value) << c.label;
    }

    // Every die shows its highest side, so the value is 3 * 8 + 1 = 25, and the text is marked
    // "MAX: ".
    const auto max = Roll::Max(3, 8, 1);
    EXPECT_THAT(max->roll, ElementsAre(8, 8, 8));
    EXPECT_EQ(max->ToString(), "MAX: 3d8+1: 8, 8, 8+1 = 25");
}

TEST(RollTest, ValueIsZeroWhenTheDiceAndModifierFallBelowZero) {
    ScriptedRandom random;
    random.QueueInts({3, 3, 3, 3});

    // 3 - 5 = -2 is below zero, so Value stops at 0: neither the minimum value of 5 nor the
    // additional 10 is applied.
    const auto low = Roll::Do(1, 4, -5);
    low->SetMinimumValue(5, "Floor");
    low->AdditionalModifier(10, "Boost");
    EXPECT_EQ(low->Value(), 0);

    // Past that point the additional modifiers may take it below zero again.
    const auto below = Roll::Do(1, 4, -2);
    below->AdditionalModifier(-4, "Curse");
    EXPECT_EQ(below->Value(), -3);
    EXPECT_EQ(below->TotalModifier(), -6);

    const auto raised = Roll::Do(1, 4, 0);
    raised->SetMinimumValue(10, "Floor");
    EXPECT_EQ(raised->Value(), 10);
    // A second call replaces the first minimum. The new one, 2, is below the die's 3 and changes
    // nothing.
    raised->SetMinimumValue(2, "Floor");
    EXPECT_EQ(raised->Value(), 3);

    const auto unraised = Roll::Do(1, 4, 0);
    unraised->SetMinimumValue(0, "none");
    EXPECT_EQ(unraised->Value(), 3);
}

TEST(RollTest, PerDieMinimumRaisesOnlyTheKeptDice) {
    ScriptedRandom random;
    random.QueueInts({3, 12, 3, 12});
    const auto highest = Roll::Do(2, 20, 0);
    highest->SetMinimum(10, "Reliable Talent");
    highest->keepHighest = 1;
    // The kept 12 is already above the minimum of 10, and the dropped 3 adds nothing even though
    // it is below it.
    EXPECT_EQ(highest->Unmodified(), 12);

    const auto lowest = Roll::Do(2, 20, 0);
    lowest->SetMinimum(10, "Reliable Talent");
    lowest->keepLowest = 1;
    // The kept die shows 3 and counts as 10.
    EXPECT_EQ(lowest->Unmodified(), 10);
    // The die itself keeps its result.
    EXPECT_THAT(lowest->roll, ElementsAre(3, 12));
}

TEST(RollTest, LowDiceAreRerolledOnce) {
    ScriptedRandom random;
    random.QueueInts({1, 4, 2});
    const auto roll = Roll::Do(3, 6, 0);
    // Two values suffice, since only the 1 and the 2 are at or below the limit. The second new die
    // is a 2 again and stays, because a die is rerolled once and not until it passes.
    random.QueueInts({5, 2});
    roll->RerollDiceLessThanOrEqualTo(2, "Great Weapon Fighting");
    EXPECT_THAT(roll->roll, ElementsAre(5, 4, 2));
    EXPECT_EQ(roll->rerollReason, "1 => 5, 2 => 2 - Great Weapon Fighting");
    EXPECT_EQ(roll->ToString(), "3d6 (Rerolled: 1 => 5, 2 => 2 - Great Weapon Fighting): 5, 4, 2 = 11");

    // No die low enough: nothing changes, the earlier reason stays.
    roll->RerollDiceLessThanOrEqualTo(1, "Savage");
    EXPECT_EQ(roll->rerollReason, "1 => 5, 2 => 2 - Great Weapon Fighting");

    // A roll at its maximum still rerolls with real dice.
    const auto max = Roll::Max(1, 8, 0);
    random.QueueInts({3});
    max->RerollDiceLessThanOrEqualTo(8, "Reroll");
    EXPECT_THAT(max->roll, ElementsAre(3));
    EXPECT_EQ(random.Draws().back(), Draw(IntDraw{1, 9}));
}

TEST(RollTest, BadCountsAreProgrammingErrors) {
    EXPECT_EQ(Refusal([] { Roll::Do(-1, 6, 0); }), "numDice cannot be less than zero");
    // Both arguments are bad here; the number of dice is checked first, so its message is the one
    // thrown.
    EXPECT_EQ(Refusal([] { Roll::Max(-1, 0, 0); }), "numDice cannot be less than zero");
    EXPECT_EQ(Refusal([] { Roll::Do(1, 0, 0); }), "numSides cannot be less than one");
    EXPECT_EQ(Refusal([] { Dice::AverageRoll(-1, 6); }), "numDice cannot be less than zero");
    EXPECT_EQ(Refusal([] { Dice::AverageRoll(2, 0); }), "numSides cannot be less than one");
    const auto changed = Roll::Max(1, 6, 0);
    // The field can be changed after the roll was made, so Reroll has to check it again.
    changed->numDice = -2;
    EXPECT_EQ(Refusal([&] { changed->Reroll(); }), "numDice cannot be less than zero");
}

TEST(RollTest, ComparedWithOrAddedToNumbersARollIsItsValue) {
    ScriptedRandom random;
    random.QueueInts({3, 3});
    const auto roll = Roll::Do(1, 6, 4);
    Roll& r = *roll;
    EXPECT_TRUE(r == 7);
    EXPECT_TRUE(r != 8);
    EXPECT_TRUE(r < 8);
    EXPECT_TRUE(r > 6);
    EXPECT_TRUE(r <= 7);
    EXPECT_TRUE(r >= 7);
    EXPECT_TRUE(8 > r);
    EXPECT_TRUE(7 == r);
    EXPECT_EQ(r + 3, 10);
    EXPECT_EQ(3 + r, 10);
    EXPECT_EQ(r - 2, 5);
    EXPECT_EQ(10 - r, 3);
    // The value is 7, and the sum wraps past the largest int: int32Max + 1 is the minimum, and 6
    // more gives minimum + 6. Plain signed addition would be undefined on overflow, so the
    // operator must not rely on it.
    EXPECT_EQ(r + int32Max, std::numeric_limits<int32_t>::min() + 6);
    EXPECT_TRUE(r.Equals(7));

    // Rolls are equal only to themselves.
    const auto same = Roll::Do(1, 6, 4);
    EXPECT_EQ(same->Value(), 7);
    EXPECT_FALSE(r == *same);
    EXPECT_FALSE(r.Equals(*same));
    EXPECT_TRUE(r == *roll);
    // Different rolls with the same value share a hash code. That is allowed, since unequal
    // objects may collide.
    EXPECT_EQ(r.GetHashCode(), same->GetHashCode());
}

TEST(RollTest, DiceTexts) {
    // The second argument decides whether a zero modifier is written as "+0" or left out.
    EXPECT_EQ(Dice::ModifierString(0, true), "+0");
    EXPECT_EQ(Dice::ModifierString(0, false), "");
    EXPECT_EQ(Dice::ModifierString(-3, false), "-3");
    EXPECT_EQ(Dice::ModifierString(4, false), "+4");
    // Equal dice are grouped, and the groups are not sorted by size: the d10 leads here, the d8 in
    // the next line.
    EXPECT_EQ(Dice::HitDiceString(std::vector<int32_t>{10, 8, 10}), "2d10 1d8");
    EXPECT_EQ(Dice::HitDiceString(std::vector<int32_t>{8, 10, 8, 8}), "3d8 1d10");
    EXPECT_EQ(Dice::HitDiceString({}), "None");
    EXPECT_EQ(Dice::AverageRoll(2, 6), 7.0f);
    EXPECT_EQ(Dice::AverageRoll(1, 8), 4.5f);
    EXPECT_EQ(Dice::AverageRoll(0, 6), 0.0f);
    // The average is dice * (sides + 1) / 2, so 2d6 gives 2 * 7 / 2 = 7. For the largest int,
    // sides + 1 does not fit in int32_t, so the sum has to be made in a wider or floating type.
    EXPECT_EQ(Dice::AverageRoll(int32Max, int32Max), 2147483648.0f * 2147483647.0f * 0.5f);

    const std::vector<std::string> shorts{"Str", "Dex", "Con", "Int", "Wis", "Cha"};
    for (int32_t a = 0; a < 6; ++a) {
        EXPECT_EQ(AbilityTypeMethods::Short(static_cast<AbilityType>(a)),
                  shorts[static_cast<std::size_t>(a)]);
    }
}

class D20RollTest : public ::testing::Test {
protected:
    ScriptedRandom random;
};

// The reasons are plain lists that the test appends to directly. The next read compares their
// lengths to find whether one or two dice are needed, and draws anew when that number differs from
// the dice it has.
TEST_F(D20RollTest, ReasonsChangeTheDiceOnTheNextRead) {
    random.QueueInts({12});
    const auto roll = D20Roll::Do(5);
    EXPECT_THAT(random.Draws(), ElementsAre(IntDraw{1, 21}));
    EXPECT_EQ(roll->ToString(), "1d20+5: 12+5 = 17");

    // Advantage: two fresh dice, the higher kept.
    roll->advantages.push_back("Flanking");
    random.QueueInts({8, 15});
    EXPECT_EQ(roll->Value(), 20);
    // A second read with unchanged reasons draws nothing; it shows the same 8 and 15.
    EXPECT_EQ(roll->ToString(), "2d20k1+5: 8, 15+5 = 20\n + Flanking");

    // Equal reasons: one die anew.
    roll->disadvantages.push_back("Poisoned");
    random.QueueInts({3});
    EXPECT_EQ(roll->Unmodified(), 3);
    EXPECT_EQ(roll->ToString(), "1d20+5: 3+5 = 8\n + Flanking\n - Poisoned");

    // Two advantages and one disadvantage: the higher of two fresh dice.
    roll->advantages.push_back("Help");
    random.QueueInts({9, 4});
    EXPECT_EQ(roll->Value(), 14);

    // From advantage to disadvantage the two dice stay; the lower now counts.
    roll->disadvantages.push_back("Restrained");
    roll->disadvantages.push_back("Prone");
    // Nothing is queued for this read: two against three reasons still needs two dice, so 9 and 4
    // remain and the lower gives 4 + 5 = 9.
    EXPECT_EQ(roll->Value(), 9);
    EXPECT_THAT(roll->roll, ElementsAre(9, 4));
    EXPECT_EQ(roll->ToString(),
              "2d20kl1+5: 9, 4+5 = 9\n + Flanking\n + Help\n - Poisoned\n - Restrained\n - Prone");
}

TEST_F(D20RollTest, TextShowsTheDiceItsValueUses) {
    // The reason comes after the last read: the text still rolls the two dice and shows them.
    random.QueueInts({12});
    const auto roll = D20Roll::Do(5);
    EXPECT_EQ(roll->Value(), 17);
    roll->advantages.push_back("Reckless Attack");
    random.QueueInts({6, 18});
    // ToString has to settle the dice before it writes any part of the text; otherwise it would
    // show the old 12 beside the new reason.
    EXPECT_EQ(roll->ToString(), "2d20k1+5: 6, 18+5 = 23\n + Reckless Attack");
    EXPECT_EQ(roll->Value(), 23);

    roll->disadvantages.push_back("Blinded");
    random.QueueInts({2});
    EXPECT_EQ(roll->ToString(), "1d20+5: 2+5 = 7\n + Reckless Attack\n - Blinded");
}

TEST_F(D20RollTest, CriticalResultsCompareTheKeptDie) {
    // The modifier plays no part: a 1 with +10 is still a critical fail, and a 20 with -3 still
    // reaches the threshold of 19.
    const struct {
        int32_t die;
        int32_t modifier;
        bool criticalFail;
        bool critical19;
    } cases[] = {
        {1, 10, true, false}, {2, -5, false, false}, {18, 5, false, false},
        {19, 0, false, true}, {20, -3, false, true},
    };
    for (const auto& c : cases) {
        random.QueueInts({c.die});
        const auto roll = D20Roll::Do(c.modifier);
        EXPECT_EQ(roll->CriticalFail(), c.criticalFail) << c.die;
        EXPECT_EQ(roll->Critical(19), c.critical19) << c.die;
    }
    random.QueueInts({1});
    const auto raised = D20Roll::Do(0);
    // The per-die minimum does count: the 1 is taken as 10, which is no critical fail and meets a
    // threshold of 10.
    raised->SetMinimum(10, "Reliable Talent");
    EXPECT_FALSE(raised->CriticalFail());
    EXPECT_TRUE(raised->Critical(10));
}

TEST_F(D20RollTest, SavingThrowsSayHowTheyWent) {
    // Reaching the dc exactly is enough. The automatic flags override the dice, so 20 + 5 against
    // 10 still fails, and success wins when both are set. Automatic texts leave the roll out.
    const struct {
        const char* label;
        AbilityType ability;
        int32_t die;
        int32_t modifier;
        int32_t dc;
        bool autoFail;
        bool autoSuccess;
        bool success;
        std::string text;
    } cases[] = {
        {"made", AbilityType::Wisdom, 14, 3, 13, false, false, true,
         "Wis save made 1d20+3: 14+3 = 17 needed 13"},
        {"just made", AbilityType::Strength, 10, 0, 10, false, false, true,
         "Str save made 1d20: 10 = 10 needed 10"},
        {"failed", AbilityType::Constitution, 4, 1, 10, false, false, false,
         "Con save failed 1d20+1: 4+1 = 5 needed 10"},
        {"failed automatically", AbilityType::Dexterity, 20, 5, 10, true, false, false,
         "Dex save failed automatically"},
        {"made automatically", AbilityType::Intelligence, 1, 0, 30, false, true, true,
         "Int save made automatically"},
        {"both flags", AbilityType::Charisma, 1, 0, 30, true, true, true, "Cha save made automatically"},
    };
    for (const auto& c : cases) {
        // Needed for the automatic cases too, since making the D20Roll draws a die whatever the
        // flags say.
        random.QueueInts({c.die});
        const SavingThrow save{D20Roll::Do(c.modifier), c.dc, c.ability, c.autoFail, c.autoSuccess};
        EXPECT_EQ(save.Success(), c.success) << c.label;
        EXPECT_EQ(save.ToString(), c.text) << c.label;
        EXPECT_FALSE(save.MultipleRollsFailed()) << c.label;
    }
}

TEST_F(D20RollTest, OnlyAFailureWithDisadvantageFailedSeveralRolls) {
    // A save against 12 whose first die of 15 is rolled again as the two dice.
    const auto save = [this](std::vector<std::string> advantages, std::vector<std::string> disadvantages,
                             std::initializer_list<int32_t> twoDice) {
        random.QueueInts({15});
        SavingThrow made{D20Roll::Do(0), 12, AbilityType::Dexterity, false, false};
        // The reasons are added after the first die is drawn, so the two dice are rolled at the
        // first read of the save. A stale 15 would beat 12 and hide the failure.
        made.roll->advantages = std::move(advantages);
        made.roll->disadvantages = std::move(disadvantages);
        random.QueueInts(twoDice);
        return made;
    };
    // Disadvantage keeps the lower die: 5 misses 12 and the 17 does not help. In the next line the
    // lower die is 13, so the save is made and the answer is false.
    EXPECT_TRUE(save({}, {"Poisoned"}, {5, 17}).MultipleRollsFailed());
    EXPECT_FALSE(save({}, {"Poisoned"}, {13, 17}).MultipleRollsFailed());
    // Failed with two dice, but with advantage.
    const SavingThrow advantaged = save({"Dodge"}, {}, {5, 9});
    EXPECT_FALSE(advantaged.Success());
    EXPECT_FALSE(advantaged.MultipleRollsFailed());
}

} // namespace
} // namespace talemoot
