/*
 * Checks the sequence helpers: joining, searching, summing, copying, sorting, grouping, and random
 * picks and insertions. Small local types show which comparison a helper relies on, and Uncounted
 * supplies a sequence that has no size. Random tests queue indices in a ScriptedRandom, then
 * compare both the result and the bounds that were asked for. On empty input the element pickers
 * give the type's default value and draw nothing, whereas GetRange throws on bad bounds.
 */
#include "util/ListAndArrayExtensions.h"

#include "rules/AbilityType.h"
#include "support/ScriptedRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <stack>
#include <string>
#include <vector>

namespace talemoot {
namespace {

namespace L = ListAndArrayExtensions;
using testing::ScriptedRandom;
using IntDraw = ScriptedRandom::IntDraw;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Point {
    int32_t x;
    int32_t y;
    // Lets the searches find a Point by its value and tests compare with the default {0, 0}.
    bool operator==(const Point&) const = default;
};

struct Item {
    int32_t value;
    // Gives Join a text form to use. Item has no equality operator, so searches among Items work
    // on pointers or through a predicate.
    std::string ToString() const { return "item " + std::to_string(value); }
};

// Orders by rank only, so items of equal rank show whether a sort is stable.
struct Ranked {
    int32_t rank;
    char tag;
    bool operator<(const Ranked& other) const { return rank < other.rank; }
};

// A sequence without a count, which only iteration can answer for.
auto Uncounted(const std::vector<int32_t>& values) {
    // A filter view has no size() even when it lets everything through. It refers to the vector
    // without copying it, so the vector must outlive the view; a temporary lasts until the end of
    // the full expression, which is enough for the calls below.
    return values | std::views::filter([](int32_t) { return true; });
}

TEST(ListAndArrayExtensionsTest, ToSentenceJoinsOneToFourItems) {
    const std::vector<std::vector<std::string>> inputs{
        {}, {"a"}, {"a", "b"}, {"a", "b", "c"}, {"a", "b", "c", "d"}};
    // Two items are joined by "and" alone; from three on there is also a comma before the "and".
    const std::vector<std::string> expected{"", "a", "a and b", "a, b, and c", "a, b, c, and d"};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(L::ToSentence(inputs[i]), expected[i]) << inputs[i].size() << " items";
    }
    EXPECT_EQ(L::ToSentence(std::vector{AbilityType::Strength, AbilityType::Wisdom}), "Strength and Wisdom");
    const std::vector<int32_t> numbers{1, 2, 3};
    EXPECT_EQ(L::ToSentence(Uncounted(numbers)), "1, 2, and 3");
    EXPECT_EQ(L::ToSentence(Uncounted({})), "");
}

TEST(ListAndArrayExtensionsTest, JoinUsesEachElementsTextForm) {
    EXPECT_EQ(L::Join(std::vector<int32_t>{1, -2, 3}, ","), "1,-2,3");
    EXPECT_EQ(L::Join(std::vector<int32_t>{}, ","), "");

    Item first{1};
    Item third{3};
    // A null pointer gives an empty text but keeps its separators, so positions stay recognisable.
    EXPECT_EQ(L::Join(std::vector<const Item*>{&first, nullptr, &third}, ", "), "item 1, , item 3");

    OrderedMap<std::string, int32_t> map;
    map.GetOrAdd("a").value = 1;
    map.GetOrAdd("b").value = 2;
    // A map entry is written as key and value in brackets, in insertion order.
    EXPECT_EQ(L::Join(map, " "), "[a, 1] [b, 2]");
}

TEST(ListAndArrayExtensionsTest, FirstAndLastGiveTheDefaultWhenNothingIsFound) {
    EXPECT_EQ(L::First(std::vector<int32_t>{}), 0);
    EXPECT_EQ(L::First(std::vector<Point>{}), (Point{0, 0}));
    EXPECT_EQ(L::Last(std::vector<Point>{}), (Point{0, 0}));
    // For an enum the default is the member of value 0.
    EXPECT_EQ(L::First(std::vector<AbilityType>{}), AbilityType::Strength);
    EXPECT_EQ(L::First(std::vector<std::shared_ptr<Item>>{}), nullptr);

    const std::vector<int32_t> values{4, 5, 6};
    // No match gives the same 0 as an empty list, so a caller can't tell it from an element that
    // is 0.
    EXPECT_EQ(L::First(values, [](int32_t v) { return v > 9; }), 0);
    EXPECT_EQ(L::Last(values, [](int32_t v) { return v > 9; }), 0);
    EXPECT_EQ(L::First(values), 4);
    EXPECT_EQ(L::Last(values), 6);
    EXPECT_EQ(L::Last(Uncounted(values)), 6);
}

TEST(ListAndArrayExtensionsTest, FilterStopsAtTheFirstAcceptance) {
    // Two items hold the value 2, so the returned pointer tells which of them was found.
    Item items[] = {{1}, {2}, {3}, {2}};
    const std::vector<Item*> sequence{&items[0], &items[1], &items[2], &items[3]};

    std::vector<int32_t> seen;
    const auto isTwo = [&](const Item* item) {
        seen.push_back(item->value);
        return item->value == 2;
    };
    EXPECT_EQ(L::Last(sequence, isTwo), &items[3]);
    // Last searches from the back and stops at once: the filter sees one item. First below sees 1
    // and then 2.
    EXPECT_THAT(seen, ElementsAre(2));

    seen.clear();
    EXPECT_EQ(L::First(sequence, isTwo), &items[1]);
    EXPECT_THAT(seen, ElementsAre(1, 2));

    seen.clear();
    const std::vector<int32_t> numbers{1, 2, 3, 2};
    EXPECT_EQ(L::Last(Uncounted(numbers),
                      [&](int32_t v) {
                          seen.push_back(v);
                          return v == 3;
                      }),
              3);
    // The search runs backwards here too, although the sequence has no size: it sees the final 2,
    // then 3, and stops.
    EXPECT_THAT(seen, ElementsAre(2, 3));
}

TEST(ListAndArrayExtensionsTest, ContainsCountsOnlyPresentObjects) {
    Item item{7};
    const std::vector<Item*> sequence{nullptr, &item};
    // Null entries don't count as present, even when the filter would accept them.
    EXPECT_FALSE(L::Contains(sequence, [](const Item* i) { return i == nullptr; }));
    EXPECT_TRUE(L::Contains(sequence, [](const Item* i) { return i != nullptr && i->value == 7; }));
    EXPECT_FALSE(L::Contains(std::vector<Item*>{}, [](const Item*) { return true; }));
}

TEST(ListAndArrayExtensionsTest, ContainsAnyAndExistsCompareByValue) {
    const std::vector<std::string> names{"orc", "elf"};
    // The two sequences may be of different container types; one common value is enough.
    EXPECT_TRUE(L::ContainsAny(names, std::array<std::string, 2>{"dwarf", "elf"}));
    EXPECT_FALSE(L::ContainsAny(names, std::vector<std::string>{"dwarf"}));
    EXPECT_FALSE(L::ContainsAny(std::vector<std::string>{}, names));
    EXPECT_TRUE(L::ContainsAny(std::vector<Point>{{1, 2}}, std::vector<Point>{{1, 2}}));

    EXPECT_TRUE(L::Exists(std::array{1, 2, 3}, [](int32_t v) { return v == 3; }));
    EXPECT_FALSE(L::Exists(std::array<int32_t, 0>{}, [](int32_t) { return true; }));
}

TEST(ListAndArrayExtensionsTest, IndexOfComparesIdentityNotValue) {
    auto first = std::make_shared<Item>(Item{5});
    auto twin = std::make_shared<Item>(Item{5});
    const std::vector<std::shared_ptr<Item>> items{first, twin};
    // The twin holds the same value as the first, so comparing values would give 0. A third object
    // with that value isn't in the list and gives -1.
    EXPECT_EQ(L::IndexOf(items, twin), 1);
    EXPECT_EQ(L::IndexOf(items, std::make_shared<Item>(Item{5})), -1);
}

TEST(ListAndArrayExtensionsTest, SumsWrapAroundAndStartAtZero) {
    const std::vector<int32_t> nearMax{std::numeric_limits<int32_t>::max(), 1};
    // Overflow wraps in both directions: the largest value plus 1 gives the smallest, and the
    // smallest minus 1 gives the largest.
    EXPECT_EQ(L::Sum(nearMax), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(L::Sum(std::vector<int32_t>{std::numeric_limits<int32_t>::min(), -1}),
              std::numeric_limits<int32_t>::max());
    EXPECT_EQ(L::Sum(std::vector<int32_t>{}), 0);
    EXPECT_EQ(L::Sum(std::vector<float>{}), 0.0f);
    EXPECT_EQ(L::Sum(std::vector<float>{0.5f, 0.25f}), 0.75f);

    const std::vector<Item> items{{2}, {3}};
    EXPECT_EQ(L::Sum(items, [](const Item& i) { return i.value; }), 5);
    // The sum takes the type that the function returns: 2 / 2 + 3 / 2 is 2.5 in float, where the
    // line above adds whole numbers.
    EXPECT_EQ(L::Sum(items, [](const Item& i) { return static_cast<float>(i.value) / 2.0f; }), 2.5f);
}

TEST(ListAndArrayExtensionsTest, ToSetReturnsTheSameSetOrANewOne) {
    OrderedSet<int32_t> set{1, 2};
    // A set comes back as a reference to itself, so an insertion through the result changes the
    // original. Other sequences give a new set, with duplicates dropped and first occurrences in
    // order.
    OrderedSet<int32_t>& same = L::ToSet(set);
    same.Insert(3);
    EXPECT_TRUE(set.Contains(3));

    const auto fresh = L::ToSet(std::vector<int32_t>{2, 1, 2, 1});
    EXPECT_THAT(fresh, ElementsAre(2, 1));
}

TEST(ListAndArrayExtensionsTest, GetRangeBoundsAreCallerErrors) {
    const std::vector<int32_t> three{1, 2, 3};
    // A start equal to the size is allowed and gives an empty range; one more throws.
    EXPECT_THAT(L::GetRange(three, 3), IsEmpty());
    EXPECT_THAT(L::GetRange(three, 1), ElementsAre(2, 3));
    EXPECT_THROW(L::GetRange(three, 4), std::invalid_argument);
    EXPECT_THROW(L::GetRange(three, -1), std::invalid_argument);

    const std::array five{1, 2, 3, 4, 5};
    // In the form with a count, -1 means up to the end, and other negative counts are refused. Its
    // errors are out_of_range, not the invalid_argument of the form above.
    EXPECT_THAT(L::GetRange(five, 1, -1), ElementsAre(2, 3, 4, 5));
    EXPECT_THAT(L::GetRange(five, 1, 2), ElementsAre(2, 3));
    EXPECT_THAT(L::GetRange(five, 5, -1), IsEmpty());
    // Only one element is left from index 4, so a count of 2 isn't shortened to fit but throws.
    EXPECT_THROW(L::GetRange(five, 4, 2), std::out_of_range);
    EXPECT_THROW(L::GetRange(five, 6, -1), std::out_of_range);
    EXPECT_THROW(L::GetRange(five, -1, 1), std::out_of_range);
    EXPECT_THROW(L::GetRange(five, 0, -2), std::out_of_range);
    // Five minus this start doesn't fit in 32 bits, so the start has to be refused on its own and
    // not through the computed length.
    EXPECT_THROW(L::GetRange(five, std::numeric_limits<int32_t>::min(), -1), std::out_of_range);
}

TEST(ListAndArrayExtensionsTest, TakeLastKeepsOrder) {
    const std::vector<int32_t> values{1, 2, 3};
    // Asking for more than there is gives the whole list, unlike GetRange; zero or less gives an
    // empty one.
    EXPECT_THAT(L::TakeLast(values, 5), ElementsAre(1, 2, 3));
    EXPECT_THAT(L::TakeLast(values, 3), ElementsAre(1, 2, 3));
    EXPECT_THAT(L::TakeLast(values, 2), ElementsAre(2, 3));
    EXPECT_THAT(L::TakeLast(values, 0), IsEmpty());
    EXPECT_THAT(L::TakeLast(values, -1), IsEmpty());
}

TEST(ListAndArrayExtensionsTest, SortedIsStable) {
    const std::vector<Ranked> input{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}};
    std::string tags;
    for (const Ranked& r : L::Sorted(input)) {
        tags += r.tag;
    }
    // Rank 0 gives e, rank 1 gives b then d, rank 2 gives a then c: equal ranks keep their input
    // order.
    EXPECT_EQ(tags, "ebdac");
    // Strings sort by character code, so the capital comes first.
    EXPECT_THAT(L::Sorted(std::vector<std::string>{"b", "B", "a"}), ElementsAre("B", "a", "b"));
}

TEST(ListAndArrayExtensionsTest, GroupByDictKeepsFirstSeenKeyOrder) {
    const auto groups = L::GroupByDict(std::vector<int32_t>{3, 1, 3, 2}, [](int32_t v) { return v; });
    std::vector<int32_t> keys;
    std::vector<std::vector<int32_t>> lists;
    for (const auto& entry : groups) {
        keys.push_back(entry.key);
        lists.push_back(entry.value);
    }
    // Keys come in the order they were first met, not sorted, and each list keeps the order of its
    // elements.
    EXPECT_THAT(keys, ElementsAre(3, 1, 2));
    EXPECT_THAT(lists, ElementsAre(ElementsAre(3, 3), ElementsAre(1), ElementsAre(2)));
}

TEST(ListAndArrayExtensionsTest, EmptyAsksAnOnDemandSequenceForOneElementAtMost) {
    int32_t fetched = 0;
    // The filter counts how many elements are asked for. Counting this sequence would not end in
    // any useful way, so Empty has to stop at the first element.
    auto endless = std::views::iota(0) | std::views::filter([&](int32_t) {
                       ++fetched;
                       return true;
                   });
    EXPECT_FALSE(L::Empty(endless));
    EXPECT_EQ(fetched, 1);

    EXPECT_TRUE(L::Empty(std::vector<int32_t>{}));
    EXPECT_FALSE(L::Empty(std::array{1}));
    // A stack can't be iterated at all and answers only through its own empty().
    EXPECT_TRUE(L::Empty(std::stack<int32_t>{}));
    EXPECT_TRUE(L::Empty(OrderedSet<int32_t>{}));
}

TEST(ListAndArrayExtensionsTest, EmptyContainersGiveTheDefaultWithoutADraw) {
    // Nothing is queued, as no call here may draw; the last check confirms it.
    ScriptedRandom random;
    std::vector<int32_t> list;
    OrderedSet<std::string> set;
    EXPECT_EQ(L::Pop(list), 0);
    EXPECT_EQ(L::PopLast(list), 0);
    EXPECT_EQ(L::PopRandom(list), 0);
    EXPECT_EQ(L::RandomElement(list), 0);
    EXPECT_EQ(L::RandomElement(std::array<int32_t, 0>{}), 0);
    EXPECT_EQ(L::RandomElement(Uncounted({})), 0);
    EXPECT_EQ(L::Pop(set), "");
    EXPECT_EQ(L::PopRandom(set), "");
    EXPECT_EQ(L::RandomElement(set), "");
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(set.empty());
    EXPECT_THAT(random.Draws(), IsEmpty());
}

TEST(ListAndArrayExtensionsTest, PopTakesFromTheFrontAndBack) {
    std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(L::Pop(list), "a");
    EXPECT_EQ(L::PopLast(list), "c");
    EXPECT_THAT(list, ElementsAre("b"));

    OrderedSet<std::string> set{"x", "y"};
    EXPECT_EQ(L::Pop(set), "x");
    EXPECT_THAT(set, ElementsAre("y"));
}

TEST(ListAndArrayExtensionsTest, PopRandomRemovesTheFirstEqualElement) {
    ScriptedRandom random;
    // Index 2 picks the second "x", but removal goes by value and takes the first equal element,
    // so "y" now leads. The result would be "x", "y" if it went by position.
    random.QueueInts({2});
    std::vector<std::string> list{"x", "y", "x"};
    EXPECT_EQ(L::PopRandom(list), "x");
    EXPECT_THAT(list, ElementsAre("y", "x"));
    EXPECT_THAT(random.Draws(), ElementsAre(IntDraw{0, 3}));
}

TEST(ListAndArrayExtensionsTest, RandomChoicesDrawIndicesInIterationOrder) {
    ScriptedRandom random;
    // Traced in order: index 1 of c, a, b reads "a"; index 2 pops "b"; index 0 of 7, 8 gives 7;
    // index 1 of 5, 6 gives 6.
    random.QueueInts({1, 2, 0, 1});
    OrderedSet<std::string> set{"c", "a", "b"};
    EXPECT_EQ(L::RandomElement(set), "a");
    EXPECT_EQ(L::PopRandom(set), "b");
    EXPECT_THAT(set, ElementsAre("c", "a"));
    const std::vector<int32_t> values{7, 8};
    EXPECT_EQ(L::RandomElement(Uncounted(values)), 7);
    EXPECT_EQ(L::RandomElement(std::array{5, 6}), 6);
    // The bounds are the element counts, also for the sequence without a size, whose two elements
    // have to be counted by going through it.
    EXPECT_THAT(random.Draws(), ElementsAre(IntDraw{0, 3}, IntDraw{0, 3}, IntDraw{0, 2}, IntDraw{0, 2}));
}

TEST(ListAndArrayExtensionsTest, InsertRandomlyCanPickTheEnd) {
    ScriptedRandom random;
    // The exclusive bound is one more than the size, so the end is a possible place: a goes in at
    // 0, b at 1 behind it, and c at 1 between them.
    random.QueueInts({0, 1, 1});
    std::vector<char> list;
    L::InsertRandomly(list, 'a');
    L::InsertRandomly(list, 'b');
    L::InsertRandomly(list, 'c');
    EXPECT_THAT(list, ElementsAre('a', 'c', 'b'));
    EXPECT_THAT(random.Draws(), ElementsAre(IntDraw{0, 1}, IntDraw{0, 2}, IntDraw{0, 3}));
}

TEST(ListAndArrayExtensionsTest, ShuffleInsertsEachElementInTurn) {
    ScriptedRandom random;
    random.QueueInts({0, 0, 2, 1});
    const std::vector<char> input{'a', 'b', 'c', 'd'};
    // a -> [a]; b at 0 -> [b a]; c at 2 -> [b a c]; d at 1 -> [b d a c]
    EXPECT_THAT(L::Shuffle(input), ElementsAre('b', 'd', 'a', 'c'));
    EXPECT_THAT(input, ElementsAre('a', 'b', 'c', 'd'));
    // The bound grows with the result being built, which gives each element every place, the end
    // included. Four elements take four draws.
    EXPECT_THAT(random.Draws(), ElementsAre(IntDraw{0, 1}, IntDraw{0, 2}, IntDraw{0, 3}, IntDraw{0, 4}));
    EXPECT_THAT(L::Shuffle(std::vector<char>{}), IsEmpty());
}

TEST(ListAndArrayExtensionsTest, SubtractAndRemoveTakeOneEqualElementEach) {
    const std::vector<int32_t> values{1, 2, 2, 3};
    const std::vector<int32_t> taken{2, 4};
    // Each taken element cancels one equal element: the single 2 removes one of the two, and 4,
    // which isn't there, is ignored.
    EXPECT_THAT(L::Subtract(values, taken), ElementsAre(1, 2, 3));
    EXPECT_THAT(values, ElementsAre(1, 2, 2, 3));

    std::vector<int32_t> list{2, 1, 2};
    L::Remove(list, std::vector<int32_t>{2});
    // The first 2 goes and the later one stays.
    EXPECT_THAT(list, ElementsAre(1, 2));

    OrderedSet<int32_t> set{1, 2, 3};
    L::Remove(set, std::vector<int32_t>{2, 5});
    EXPECT_THAT(set, ElementsAre(1, 3));
}

TEST(ListAndArrayExtensionsTest, AddRangeAndVisitingKeepOrder) {
    OrderedSet<int32_t> set{2};
    L::AddRange(set, std::vector<int32_t>{1, 2, 3, 1});
    // The 2 already there keeps its place and the repeated 1 is skipped, so only 1 and 3 are
    // appended.
    EXPECT_THAT(set, ElementsAre(2, 1, 3));

    std::vector<std::pair<int32_t, char>> visited;
    L::EachWithIndex(std::vector<char>{'x', 'y'}, [&](int32_t i, char c) { visited.emplace_back(i, c); });
    EXPECT_THAT(visited, ElementsAre(std::pair{0, 'x'}, std::pair{1, 'y'}));

    std::string seen;
    L::ForEach(std::vector<char>{'p', 'q'}, [&](char c) { seen += c; });
    EXPECT_EQ(seen, "pq");

    EXPECT_THAT(L::ToList(std::array{3, 4}), ElementsAre(3, 4));
}

} // namespace
} // namespace talemoot
