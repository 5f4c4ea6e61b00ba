/*
 * Checks helpers on integer rectangles given as x, y, width and height, whose cells run from the
 * origin up to but not including the far edges. The random helpers draw through the current
 * RandomSource, which a ScriptedRandom replaces while it lives. Those tests pin the bounds and
 * order of the draws as well as the result, so drawing y before x would break them.
 */
#include "util/RectIntExtensions.h"

#include "support/ScriptedRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace talemoot {
namespace {

using engine::RectInt;
using engine::Vector2;
using engine::Vector2Int;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ScriptedRandom;
using Draw = ScriptedRandom::Draw;
using IntDraw = ScriptedRandom::IntDraw;
namespace R = RectIntExtensions;

TEST(RectIntExtensionsTest, SpacesInRangeGrowsEverySide) {
    EXPECT_EQ(R::SpacesInRange({2, 3, 1, 1}, 1), (RectInt{1, 2, 3, 3}));
    EXPECT_EQ(R::SpacesInRange({2, 3, 1, 1}, 0), (RectInt{2, 3, 1, 1}));
    // The origin moves back by the range and each size grows by twice the range: -5 - 3 = -8 and 4
    // + 2 * 3 = 10.
    EXPECT_EQ(R::SpacesInRange({-5, 0, 4, 2}, 3), (RectInt{-8, -3, 10, 8}));
}

TEST(RectIntExtensionsTest, CornersUseTheFarEdges) {
    // The far corner is x + width and y + height, here (2, 3), not the last cell (1, 2). The order
    // goes round the rectangle from the origin, y first.
    EXPECT_THAT(R::Corners({0, 0, 2, 3}),
                ElementsAre(Vector2Int(0, 0), Vector2Int(0, 3), Vector2Int(2, 3), Vector2Int(2, 0)));
    EXPECT_THAT(R::CornersAndCenter({0, 0, 2, 3}),
                ElementsAre(Vector2(0, 0), Vector2(0, 3), Vector2(2, 3), Vector2(2, 0), Vector2(1.0f, 1.5f)));
    EXPECT_EQ(R::CornersAndCenter({-3, 1, 1, 1})[4], Vector2(-2.5f, 1.5f));
}

TEST(RectIntExtensionsTest, CompletelyContainsComparesCells) {
    const RectInt r{0, 0, 4, 4};
    EXPECT_TRUE(R::CompletelyContains(r, {3, 3, 1, 1}));
    EXPECT_TRUE(R::CompletelyContains(r, r));
    EXPECT_FALSE(R::CompletelyContains(r, {3, 3, 2, 1}));
    EXPECT_FALSE(R::CompletelyContains(r, {-1, 0, 1, 1}));
    EXPECT_FALSE(R::CompletelyContains(r, {0, 3, 1, 2}));
    // A rectangle with no cells has none outside, so it counts as contained wherever it lies. One
    // zero side is enough, as the next line shows.
    EXPECT_TRUE(R::CompletelyContains(r, {9, 9, 0, 0}));
    EXPECT_TRUE(R::CompletelyContains(r, {9, 9, 3, 0}));
}

TEST(RectIntExtensionsTest, RandomPosDrawsXThenY) {
    ScriptedRandom random;
    random.QueueInts({5, 5, 3, -1});
    EXPECT_EQ(R::RandomPos({5, 5, 1, 1}), Vector2Int(5, 5));
    EXPECT_EQ(R::RandomPos({0, -2, 4, 3}), Vector2Int(3, -1));
    EXPECT_THAT(random.Draws(), ElementsAre(Draw{IntDraw{5, 6}}, Draw{IntDraw{5, 6}}, Draw{IntDraw{0, 4}},
                                            Draw{IntDraw{-2, 1}}));
}

TEST(RectIntExtensionsTest, RandomSubRectStaysInsideAndShortOfTheFarEdges) {
    ScriptedRandom random;
    random.QueueInts({0, 0, 0, 0, 5, 5});
    EXPECT_EQ(R::RandomSubRect({0, 0, 10, 10}, {10, 10}), (RectInt{0, 0, 10, 10}));
    // The x draw is (0, 10 - 9), whose upper bound is exclusive, so only offset 0 can come out.
    // With width 4 the draw is (0, 6) and the largest offset is 5.
    EXPECT_EQ(R::RandomSubRect({0, 0, 10, 10}, {9, 10}), (RectInt{0, 0, 9, 10}));
    EXPECT_EQ(R::RandomSubRect({0, 0, 10, 10}, {4, 4}), (RectInt{5, 5, 4, 4}));
    EXPECT_THAT(random.Draws(), ElementsAre(Draw{IntDraw{0, 0}}, Draw{IntDraw{0, 0}}, Draw{IntDraw{0, 1}},
                                            Draw{IntDraw{0, 0}}, Draw{IntDraw{0, 6}}, Draw{IntDraw{0, 6}}));
}

TEST(RectIntExtensionsTest, RandomSubRectRefusesATooLargeSizeBeforeDrawing) {
    ScriptedRandom random;
    // Each size is too large on one axis only, so both axes need their own check.
    for (const Vector2Int size : {Vector2Int(11, 1), Vector2Int(1, 11)}) {
        try {
            R::RandomSubRect({0, 0, 10, 10}, size);
            // ADD_FAILURE does not leave the test, so the second size is still tried.
            ADD_FAILURE() << "size " << size.x << "x" << size.y << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "size larger than rect");
        }
    }
    EXPECT_THAT(random.Draws(), IsEmpty());
}

} // namespace
} // namespace talemoot
