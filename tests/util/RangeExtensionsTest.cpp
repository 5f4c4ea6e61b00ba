/*
 * Pins that a range given as start and length, such as {2, 3}, contains 2 to 4 and that one of
 * length zero contains nothing.
 */
#include "util/RangeExtensions.h"

#include <gtest/gtest.h>
#include <limits>

namespace talemoot {
namespace {

TEST(RangeExtensionsTest, ContainsFromStartToOneBeforeStartPlusLength) {
    const engine::RangeInt range{2, 3};
    EXPECT_FALSE(RangeExtensions::Contains(range, 1));
    EXPECT_TRUE(RangeExtensions::Contains(range, 2));
    EXPECT_TRUE(RangeExtensions::Contains(range, 4));
    EXPECT_FALSE(RangeExtensions::Contains(range, 5));
    EXPECT_FALSE(RangeExtensions::Contains({2, 0}, 2));
    constexpr int32_t largest = std::numeric_limits<int32_t>::max();
    // Start plus length would be 9 past the int32_t maximum, so the check must not form that sum
    // in 32 bits.
    EXPECT_TRUE(RangeExtensions::Contains({largest - 1, 10}, largest));
}

} // namespace
} // namespace talemoot
