/*
 * Pins snapping to the middle of a square, floor plus one half, on x and y, with a Vector3's z set
 * to 0.
 */
#include "util/RoundPositionExtension.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

using engine::Vector2;
using engine::Vector3;
namespace P = RoundPositionExtension;

TEST(RoundPositionExtensionTest, PositionsSnapToTheMiddleOfTheirSquare) {
    // Flooring takes -0.2 to -1 and so to -0.5. Truncating towards zero would give 0.5.
    EXPECT_EQ(P::Round(-0.2f), -0.5f);
    EXPECT_EQ(P::Round(3.0f), 3.5f);
    EXPECT_EQ(P::Round(3.99f), 3.5f);
    EXPECT_EQ(P::Round(-1.0f), -0.5f);
    EXPECT_EQ(P::RoundPosition(Vector2(1.2f, -3.7f)), Vector2(1.5f, -3.5f));
    EXPECT_EQ(P::RoundPosition(Vector3(1.2f, -3.7f, 9)), Vector3(1.5f, -3.5f, 0));
    EXPECT_EQ(P::RoundPosition(engine::Vector2Int(2, -4)), Vector2(2.5f, -3.5f));
    EXPECT_EQ(P::RoundPosition(engine::Vector3Int(2, -4, 7)), Vector3(2.5f, -3.5f, 0));
}

} // namespace
} // namespace talemoot
