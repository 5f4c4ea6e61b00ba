/*
 * Checks the draws behind ColorRange and ColorRanges with a scripted random source. A range draws
 * hue, saturation and value in that order; ColorRanges first draws which range to use.
 */
#include "util/ColorRange.h"

#include "support/ScriptedRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace talemoot {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ScriptedRandom;
using Draw = ScriptedRandom::Draw;
using IntDraw = ScriptedRandom::IntDraw;
using FloatDraw = ScriptedRandom::FloatDraw;

// Half transparent, so that the expected alpha of 1 shows that the result doesn't take it over.
const engine::Color red{1, 0, 0, 0.5f};
const engine::Color blue{0, 0, 1, 1};

TEST(ColorRangeTest, RandomDrawsHueSaturationAndValueBetweenTheTwoColours) {
    ScriptedRandom random;
    // Red is hue 0, saturation 1, value 1; half-bright red has value 0.5.
    random.QueueFloats({0, 1, 0.75f});
    const ColorRange range{red, {0.5f, 0, 0, 1}};
    EXPECT_EQ(range.Random(), (engine::Color{0.75f, 0, 0, 1}));
    EXPECT_THAT(random.Draws(),
                ElementsAre(Draw{FloatDraw{0, 0}}, Draw{FloatDraw{1, 1}}, Draw{FloatDraw{0.5f, 1}}));
}

TEST(ColorRangeTest, RangesDrawARangeFirstThenItsColour) {
    ScriptedRandom random;
    random.QueueInts({1});
    random.QueueFloats({0, 1, 1});
    const ColorRanges ranges{{{blue, blue}, {red, red}}};
    EXPECT_EQ(ranges.Random(), (engine::Color{1, 0, 0, 1}));
    // The upper bound is exclusive: 0 to 2 picks one of two ranges, and 1 picks red. Three float
    // draws follow, making four.
    EXPECT_EQ(random.Draws().front(), (Draw{IntDraw{0, 2}}));
    EXPECT_EQ(random.Draws().size(), 4u);
}

TEST(ColorRangeTest, RangesWithoutRangesThrowWithoutDrawing) {
    ScriptedRandom random;
    // An empty list fails before it uses up a random number.
    EXPECT_THROW(ColorRanges{}.Random(), std::out_of_range);
    EXPECT_THAT(random.Draws(), IsEmpty());
}

} // namespace
} // namespace talemoot
