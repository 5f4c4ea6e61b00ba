#include "util/OrderedMap.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {
namespace {

std::vector<std::string> Keys(const OrderedMap<std::string, int>& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.key);
    }
    return keys;
}

TEST(OrderedMapTest, PairsKeepTheOrderTheirKeysWereFirstAddedIn) {
    OrderedMap<std::string, int> map;
    map.GetOrAdd("b").value = 1;
    map.GetOrAdd("a").value = 2;
    map.GetOrAdd(std::string_view("b")).value = 3;
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "a"}));
    ASSERT_NE(map.Find("b"), nullptr);
    EXPECT_EQ(map.Find("b")->value, 3);
    EXPECT_EQ(map.GetOrAdd("c").value, 0);

    EXPECT_TRUE(map.Erase("b"));
    EXPECT_FALSE(map.Erase("b"));
    EXPECT_FALSE(map.Contains("b"));
    map.GetOrAdd("b");
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "c", "b"}));

    EXPECT_EQ(map.EraseIf([](const auto& entry) { return entry.key != "c"; }), 2u);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"c"}));
}

} // namespace
} // namespace talemoot
