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
    set.Insert(3);
    EXPECT_EQ(std::vector<int>(set.begin(), set.end()), (std::vector<int>{1, 2, 3}));

    EXPECT_EQ(set, (OrderedSet<int>{3, 2, 1}));
    EXPECT_NE(set, (OrderedSet<int>{1, 2}));
    EXPECT_NE(set, (OrderedSet<int>{1, 2, 4}));
}

} // namespace
} // namespace talemoot
