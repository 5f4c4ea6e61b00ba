/*
 * Checks the helpers for insertion-ordered maps: lookup with a default, counting, merging and
 * taking the first pair. Counts builds a map from pairs and Keys reads its keys back in order, so
 * tests can check that an operation left the order alone. Failure cases also look at the map
 * afterwards, to pin down how much had been changed when the exception came.
 */
#include "util/DictionaryExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace talemoot {
namespace {

namespace D = DictionaryExtensions;
using ::testing::ElementsAre;

struct Item {
    int32_t value;
};

OrderedMap<std::string, int32_t> Counts(std::initializer_list<std::pair<std::string, int32_t>> pairs) {
    OrderedMap<std::string, int32_t> map;
    for (const auto& [key, value] : pairs) {
        // A key listed twice would keep its first place and take the later value.
        map.GetOrAdd(key).value = value;
    }
    return map;
}

std::vector<std::string> Keys(const OrderedMap<std::string, int32_t>& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.key);
    }
    return keys;
}

TEST(DictionaryExtensionsTest, GetWithDefaultFallsBackOnlyForMissingKeys) {
    const auto counts = Counts({{"orc", 0}, {"elf", 4}});
    EXPECT_EQ(D::GetWithDefault(counts, "elf", 9), 4);
    // A stored 0 is a value, not a gap, so the given default isn't used.
    EXPECT_EQ(D::GetWithDefault(counts, "orc", 9), 0);
    EXPECT_EQ(D::GetWithDefault(counts, "imp", 9), 9);
    // Without a given default, a missing key gives the value type's own: 0 here, and a null
    // pointer below.
    EXPECT_EQ(D::GetWithDefault(counts, "imp"), 0);

    Item item{1};
    OrderedMap<std::string, Item*> objects;
    objects.GetOrAdd("a").value = &item;
    EXPECT_EQ(D::GetWithDefault(objects, "a"), &item);
    EXPECT_EQ(D::GetWithDefault(objects, "b"), nullptr);
}

TEST(DictionaryExtensionsTest, NullObjectKeysAreRejected) {
    Item item{1};
    OrderedMap<const Item*, int32_t> byItem;
    byItem.GetOrAdd(&item).value = 3;
    EXPECT_EQ(D::GetWithDefault(byItem, &item, 0), 3);
    const Item* none = nullptr;
    EXPECT_THROW(D::GetWithDefault(byItem, none, 0), std::invalid_argument);
    EXPECT_THROW(D::GetWithDefault(byItem, none), std::invalid_argument);
    // Increment adds missing keys, so it must refuse the null key before it touches the map; the
    // size of 1 shows that nothing was added.
    EXPECT_THROW(D::Increment(byItem, none, 1), std::invalid_argument);
    EXPECT_EQ(byItem.size(), 1u);
}

TEST(DictionaryExtensionsTest, IncrementAndDecrementCountFromZeroAndKeepTheKey) {
    OrderedMap<std::string, int32_t> counts;
    EXPECT_EQ(D::Increment(counts, "orc", 2), 2);
    EXPECT_EQ(D::Decrement(counts, "orc", 1), 1);
    EXPECT_EQ(D::Decrement(counts, "orc", 1), 0);
    // A missing key counts from 0, so taking 3 away stores -3.
    EXPECT_EQ(D::Decrement(counts, "elf", 3), -3);
    EXPECT_THAT(Keys(counts), ElementsAre("orc", "elf"));
    // Counting down to 0 doesn't remove the key; otherwise this would give 9.
    EXPECT_EQ(D::GetWithDefault(counts, "orc", 9), 0);
}

TEST(DictionaryExtensionsTest, IncrementAndDecrementWrapAround) {
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    auto counts = Counts({{"a", max}, {"b", 0}, {"c", -1}});
    EXPECT_EQ(D::Increment(counts, "a", 1), min);
    // 0 minus the smallest value would be one more than the largest, so it wraps to the smallest
    // again. The next line reaches the same result exactly, without wrapping: -1 - 2147483647.
    EXPECT_EQ(D::Decrement(counts, "b", min), min);
    EXPECT_EQ(D::Decrement(counts, "c", max), min);
}

TEST(DictionaryExtensionsTest, AddAllStopsAtADuplicateKeepingEarlierPairs) {
    auto target = Counts({{"b", 1}});
    D::AddAll(target, Counts({{"a", 2}, {"c", 3}}));
    EXPECT_THAT(Keys(target), ElementsAre("b", "a", "c"));
    EXPECT_EQ(D::GetWithDefault(target, "c", 0), 3);

    // Pairs are added one by one: "d" goes in, "a" is already there and throws, and "e" is not
    // reached. The merge isn't undone, and "a" keeps its old 2.
    EXPECT_THROW(D::AddAll(target, Counts({{"d", 4}, {"a", 5}, {"e", 6}})), std::invalid_argument);
    EXPECT_THAT(Keys(target), ElementsAre("b", "a", "c", "d"));
    EXPECT_EQ(D::GetWithDefault(target, "a", 0), 2);
}

TEST(DictionaryExtensionsTest, PopTakesTheFirstPair) {
    auto counts = Counts({{"x", 1}, {"y", 2}});
    const auto popped = D::Pop(counts);
    ASSERT_TRUE(popped.has_value());
    EXPECT_EQ(popped->key, "x");
    EXPECT_EQ(popped->value, 1);
    EXPECT_THAT(Keys(counts), ElementsAre("y"));

    OrderedMap<std::string, int32_t> empty;
    // An empty map gives an empty optional instead of throwing.
    EXPECT_FALSE(D::Pop(empty).has_value());
}

} // namespace
} // namespace talemoot
