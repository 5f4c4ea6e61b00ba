/*
 * Pins down the edge behaviour of the vector helpers: rounding and saturation between floor and
 * grid coordinates, rotation sense, line angles and triangle boundaries.
 */
#include "util/VectorExtensions.h"

#include <gtest/gtest.h>
#include <limits>

namespace talemoot {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
namespace V = VectorExtensions;

TEST(VectorExtensionsTest, In3DAndIn2DMoveBetweenGridAndFloor) {
    EXPECT_EQ(V::In3D({4, -2}), Vector3(4, 0, -2));
    // Coordinates round down instead of toward zero, so -0.5 lands in cell -1 and 2.9 in cell 2;
    // the height 7 is dropped.
    EXPECT_EQ(V::In2D({-0.5f, 7, 2.9f}), Vector2Int(-1, 2));
    EXPECT_EQ(V::In2D({3, 0, -3}), Vector2Int(3, -3));
    // Values beyond the int32_t range clamp to its limits, and NaN becomes 0.
    EXPECT_EQ(V::In2D({1e20f, 0, -1e20f}),
              Vector2Int(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()));
    EXPECT_EQ(V::In2D({std::numeric_limits<float>::quiet_NaN(), 0, -2147483648.0f}),
              Vector2Int(0, std::numeric_limits<int32_t>::min()));
}

TEST(VectorExtensionsTest, RotateTurnsCounterClockwise) {
    // Angles are in degrees; the tolerance absorbs floating-point error in the sine and cosine.
    const Vector2 quarter = V::Rotate({1, 0}, 90);
    EXPECT_NEAR(quarter.x, 0, 1e-6);
    EXPECT_NEAR(quarter.y, 1, 1e-6);
    const Vector2 back = V::Rotate({0, 2}, -90);
    EXPECT_NEAR(back.x, 2, 1e-6);
    EXPECT_NEAR(back.y, 0, 1e-6);
    EXPECT_EQ(V::Rotate({3, 4}, 0), Vector2(3, 4));
}

TEST(VectorExtensionsTest, SlopeGivesTheLinesDirectionFrom0To180) {
    // The direction to (-1, -1) is -135 degrees, and adding 180 gives the same 45 as the opposite
    // direction.
    EXPECT_FLOAT_EQ(V::Slope({0, 0}, {-1, -1}), 45);
    EXPECT_FLOAT_EQ(V::Slope({0, 0}, {1, 1}), 45);
    EXPECT_FLOAT_EQ(V::Slope({0, 0}, {1, 0}), 0);
    // Both ends of the range occur: a horizontal line gives 0 or 180 depending on the order of its
    // points.
    EXPECT_FLOAT_EQ(V::Slope({0, 0}, {-1, 0}), 180);
    EXPECT_FLOAT_EQ(V::Slope({2, 2}, {2, 5}), 90);
    EXPECT_FLOAT_EQ(V::Slope({0, 0}, {1, -1}), 135);
}

TEST(VectorExtensionsTest, InTriangleIsStrictInEitherWinding) {
    const Vector2 a{0, 0}, b{1, 0}, c{0, 1};
    EXPECT_TRUE(V::InTriangle({0.25f, 0.25f}, a, b, c));
    EXPECT_TRUE(V::InTriangle({0.25f, 0.25f}, a, c, b));
    EXPECT_FALSE(V::InTriangle({0.5f, 0}, a, b, c));
    // This point lies on the edge from b to c, where x + y = 1, so it counts as outside.
    EXPECT_FALSE(V::InTriangle({0.5f, 0.5f}, a, c, b));
    EXPECT_FALSE(V::InTriangle({0, 0}, a, b, c));
    EXPECT_FALSE(V::InTriangle({0.6f, 0.6f}, a, b, c));
    // Three collinear corners enclose no area, so no point is inside.
    EXPECT_FALSE(V::InTriangle({0.5f, 0}, a, b, {2, 0}));
}

} // namespace
} // namespace talemoot
