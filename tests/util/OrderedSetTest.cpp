/*
 * Checks that OrderedSet iterates in insertion order, refuses duplicates and compares equal
 * whatever the order. A small case spells the rules out, and a large one repeats them with 100000
 * elements.
 */
#include "util/OrderedSet.h"

#include <gtest/gtest.h>
#include <vector>

namespace talemoot {
namespace {

TEST(OrderedSetTest, ElementsKeepTheirFirstPlaceAndEqualityIgnoresOrder) {
    OrderedSet<int> set{3, 1, 3};
    EXPECT_FALSE(set.Insert(1));
    EXPECT_TRUE(set.Insert(2));
    EXPECT_EQ(std::vector<int>(set.begin(), set.end()), (std::vector<int>{3, 1, 2}));

    EXPECT_TRUE(set.Erase(3));
    EXPECT_FALSE(set.Contains(3));
    // An erased element has lost its place, so it comes back at the end.
    set.Insert(3);
    EXPECT_EQ(std::vector<int>(set.begin(), set.end()), (std::vector<int>{1, 2, 3}));

    EXPECT_EQ(set, (OrderedSet<int>{3, 2, 1}));
    EXPECT_NE(set, (OrderedSet<int>{1, 2}));
    EXPECT_NE(set, (OrderedSet<int>{1, 2, 4}));
}

TEST(OrderedSetTest, ManyElementsKeepEveryRule) {
    constexpr int n = 100000;
    OrderedSet<int> set;
    // Inserted downwards, so insertion order differs from numeric order and a set that sorted
    // would fail below.
    for (int i = n - 1; i >= 0; --i) {
        EXPECT_TRUE(set.Insert(i * 7));
    }
    EXPECT_FALSE(set.Insert(0));
    EXPECT_TRUE(set.Erase(7 * (n / 2)));
    EXPECT_FALSE(set.Contains(7 * (n / 2)));
    EXPECT_TRUE(set.Insert(7 * (n / 2)));
    EXPECT_EQ(*set.begin(), 7 * (n - 1));
    EXPECT_EQ(*(set.end() - 1), 7 * (n / 2));
    EXPECT_EQ(set.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(set.Contains(i * 7)) << i;
        // One more than a multiple of 7 was never inserted.
        ASSERT_FALSE(set.Contains(i * 7 + 1)) << i;
    }

    OrderedSet<int> reversed;
    for (int i = 0; i < n; ++i) {
        reversed.Insert(i * 7);
    }
    EXPECT_EQ(set, reversed);
    // Swapping 0 for 1 keeps the sizes equal, so only comparing the elements can tell the sets
    // apart.
    reversed.Erase(0);
    reversed.Insert(1);
    EXPECT_NE(set, reversed);
}

} // namespace
} // namespace talemoot
