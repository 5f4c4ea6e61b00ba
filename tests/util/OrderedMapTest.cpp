#include "util/OrderedMap.h"

#include "util/NumberText.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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

// Sizes on both sides of the point where the map starts to hash its keys, and a large one.
class OrderedMapSizeTest : public ::testing::TestWithParam<int> {};

std::string Key(int i) {
    return "k" + NumberText::Format(int32_t{i});
}

TEST_P(OrderedMapSizeTest, EveryRuleHoldsAtEverySize) {
    const int n = GetParam();
    OrderedMap<std::string, int> map;
    // What the map must hold, in order.
    std::vector<std::pair<std::string, int>> expected;
    for (int i = 0; i < n; ++i) {
        map.GetOrAdd(Key(i)).value = i;
        expected.emplace_back(Key(i), i);
    }
    // Set again: in place, the order unchanged; looked up by a view and by a literal too.
    map.GetOrAdd(std::string_view("k0")).value = -2;
    expected.front().second = -2;
    EXPECT_EQ(map.Find("missing"), nullptr);

    // A key removed from the middle is gone; set again, it goes to the end.
    const std::string middle = Key(n / 2);
    EXPECT_TRUE(map.Erase(middle));
    EXPECT_FALSE(map.Contains(middle));
    EXPECT_FALSE(map.Erase(middle));
    std::erase_if(expected, [&](const auto& pair) { return pair.first == middle; });
    map.GetOrAdd(middle).value = 8;
    expected.emplace_back(middle, 8);

    const auto holds = [](const OrderedMap<std::string, int>& actual,
                          const std::vector<std::pair<std::string, int>>& pairs) {
        std::vector<std::pair<std::string, int>> found;
        for (const auto& [key, value] : pairs) {
            const auto* entry = actual.Find(key);
            found.emplace_back(key, entry == nullptr ? -1 : entry->value);
        }
        std::vector<std::pair<std::string, int>> listed;
        for (const auto& entry : actual) {
            listed.emplace_back(entry.key, entry.value);
        }
        return found == pairs && listed == pairs;
    };
    EXPECT_TRUE(holds(map, expected));

    // A copy finds every key where the original does; so does what EraseIf leaves.
    const OrderedMap<std::string, int> copy = map;
    EXPECT_TRUE(holds(copy, expected));
    map.EraseIf([](const auto& entry) { return entry.value % 2 != 0; });
    std::vector<std::string> erased;
    std::erase_if(expected, [&](const auto& pair) {
        if (pair.second % 2 != 0) {
            erased.push_back(pair.first);
        }
        return pair.second % 2 != 0;
    });
    EXPECT_TRUE(holds(map, expected));
    for (const std::string& key : erased) {
        EXPECT_FALSE(map.Contains(key)) << key;
    }
}

TEST_P(OrderedMapSizeTest, PairsFilledInPlaceAreFoundAsAnyOtherAndAFillThatThrowsAddsNone) {
    const int n = GetParam();
    OrderedMap<std::string, int> map;
    const auto fill = [&](int i) {
        return map.AppendFilled([i](std::string& key, int& value) {
            key = Key(i);
            value = i;
        });
    };
    // Among pairs added the other way, so that the hashed index has both kinds to find.
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0) {
            map.GetOrAdd(Key(i)).value = i;
        } else {
            EXPECT_EQ(fill(i).key, Key(i));
        }
    }
    EXPECT_THROW(map.AppendFilled([](std::string& key, int&) {
        key = "thrown";
        throw std::runtime_error("no room");
    }),
                 std::runtime_error);
    EXPECT_FALSE(map.Contains("thrown"));
    EXPECT_EQ(fill(n).value, n);
    ASSERT_EQ(map.size(), static_cast<std::size_t>(n + 1));
    int at = 0;
    for (const auto& entry : map) {
        EXPECT_EQ(entry.key, Key(at));
        const auto* found = map.Find(Key(at));
        ASSERT_NE(found, nullptr) << Key(at);
        EXPECT_EQ(found->value, at);
        ++at;
    }
}

constexpr int scanned = static_cast<int>(KeyIndex<std::string>::scanUpTo);
INSTANTIATE_TEST_SUITE_P(Sizes, OrderedMapSizeTest,
                         ::testing::Values(1, scanned, scanned + 1, scanned + 2, 3 * scanned, 100000));

// Keys without a hash of their own are found as well, at any size.
TEST(OrderedMapTest, KeysWithoutAHashAndPointerKeysAreFoundPastAFewPairs) {
    struct Point {
        int x;
        int y;
        bool operator==(const Point&) const = default;
    };
    OrderedMap<Point, int> points;
    std::vector<int> items(100);
    OrderedMap<const int*, int> byItem;
    for (int i = 0; i < 100; ++i) {
        points.GetOrAdd(Point{i, -i}).value = i;
        byItem.GetOrAdd(&items[static_cast<std::size_t>(i)]).value = i;
    }
    for (int i = 0; i < 100; ++i) {
        ASSERT_NE(points.Find(Point{i, -i}), nullptr);
        EXPECT_EQ(points.Find(Point{i, -i})->value, i);
        EXPECT_EQ(byItem.GetOrAdd(&items[static_cast<std::size_t>(i)]).value, i);
    }
    EXPECT_EQ(points.Find(Point{1, 1}), nullptr);
    EXPECT_EQ(byItem.size(), 100u);
}

} // namespace
} // namespace talemoot
