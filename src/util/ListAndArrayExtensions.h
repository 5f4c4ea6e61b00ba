#pragma once

#include "util/OrderedMap.h"
#include "util/OrderedSet.h"
#include "util/RandomSource.h"
#include "util/TextForm.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Helpers over sequences (any range), lists (std::vector), sets (OrderedSet) and arrays.
// Nothing is remembered between calls; only a container handed in to be changed changes.
// Where there is nothing to return, the element type's default value is returned: null for
// object references, 0 for numbers, the member with value 0 for enumerations.
namespace talemoot::ListAndArrayExtensions {

template <std::ranges::input_range R> using Element = std::ranges::range_value_t<R>;

// Accepts an element.
template <typename F, typename T>
concept Filter = std::predicate<F&, const T&>;
// Maps an element to a value of exactly the type Result.
template <typename F, typename T, typename Result>
concept MapsTo = std::invocable<F&, const T&> && std::same_as<std::invoke_result_t<F&, const T&>, Result>;
// Maps an element to a 32-bit signed integer.
template <typename F, typename T>
concept IntMapFunction = MapsTo<F, T, int32_t>;
// Maps an element to a single-precision float.
template <typename F, typename T>
concept FloatMapFunction = MapsTo<F, T, float>;

// A pointer-like element that may be absent (null).
template <typename T>
concept ObjectReference = !std::is_array_v<T> && requires(const T& value) {
    { value == nullptr } -> std::convertible_to<bool>;
};

// An action or key function on one element.
template <typename F, typename T>
concept ElementFunction = std::invocable<F&, const T&>;
// An action on an index and an element.
template <typename F, typename T>
concept IndexedAction = std::invocable<F&, int32_t, const T&>;

// A sequence with index access and a count (a list or an array).
template <typename R>
concept IndexedRange = std::ranges::random_access_range<R> && std::ranges::sized_range<R>;
// A sequence of object references.
template <typename R>
concept ReferenceRange = std::ranges::input_range<R> && ObjectReference<std::ranges::range_value_t<R>>;
// A sequence of values ordered by their own operator< (object references would order by address).
template <typename R>
concept ValueRange = std::ranges::input_range<R> && !ObjectReference<std::ranges::range_value_t<R>>;
// A sequence of 32-bit integers or of floats.
template <typename T>
concept SummedNumber = std::same_as<T, int32_t> || std::same_as<T, float>;
template <typename R>
concept NumberRange = std::ranges::input_range<R> && SummedNumber<std::ranges::range_value_t<R>>;
// Anything that can say whether it has an element: a sequence, or a stack.
template <typename C>
concept EmptyTestable = std::ranges::range<C> || requires(const C& c) {
    c.empty();
};

namespace detail {

// Counts and indices are 32-bit, like the random draws that pick them.
template <std::ranges::sized_range R> int32_t Count(R&& range) {
    const auto size = std::ranges::size(range);
    if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("more elements than a 32-bit count holds");
    }
    return static_cast<int32_t>(size);
}

template <typename R> auto Nth(R&& range, int32_t index) {
    return std::ranges::next(std::ranges::begin(range),
                             static_cast<std::ranges::range_difference_t<R>>(index));
}

inline constexpr auto acceptAll = [](const auto&) {
    return true;
};

} // namespace detail

// ---- Conversions -------------------------------------------------------------------------

// A new list of the elements in order.
template <std::ranges::input_range R> std::vector<Element<R>> ToList(R&& sequence) {
    std::vector<Element<R>> list;
    if constexpr (std::ranges::sized_range<R>) {
        list.reserve(std::ranges::size(sequence));
    }
    for (auto&& element : sequence) {
        list.push_back(element);
    }
    return list;
}

// A set already is one: the very same set comes back, so changing the result changes it.
template <typename T> OrderedSet<T>& ToSet(OrderedSet<T>& set) {
    return set;
}
template <typename T> const OrderedSet<T>& ToSet(const OrderedSet<T>& set) {
    return set;
}

// A new set of the elements; duplicates collapse, first occurrences keep their order.
template <std::ranges::input_range R> OrderedSet<Element<R>> ToSet(R&& sequence) {
    OrderedSet<Element<R>> set;
    for (auto&& element : sequence) {
        set.Insert(element);
    }
    return set;
}

// A new list of the elements from start to the end; a start outside 0 to the count
// throws std::invalid_argument.
template <IndexedRange R> std::vector<Element<R>> GetRange(const R& list, int32_t start) {
    if (start < 0 || start > detail::Count(list)) {
        throw std::invalid_argument("start is outside the list");
    }
    return std::vector<Element<R>>(detail::Nth(list, start), std::ranges::end(list));
}

// A new array of count elements from start; a count of -1 means up to the end. A range
// that leaves the array throws std::out_of_range.
template <IndexedRange R> std::vector<Element<R>> GetRange(const R& array, int32_t start, int32_t count) {
    const int64_t length = detail::Count(array);
    const int64_t taken = count == -1 ? length - start : count;
    if (start < 0 || taken < 0 || start + taken > length) {
        throw std::out_of_range("range is outside the array");
    }
    const auto first = detail::Nth(array, start);
    return std::vector<Element<R>>(first, first + static_cast<std::ranges::range_difference_t<R>>(taken));
}

// The last count elements in order (all of them when count is at or above their number,
// none when it is 0 or less), as a new list.
template <std::ranges::input_range R> std::vector<Element<R>> TakeLast(R&& sequence, int32_t count) {
    std::vector<Element<R>> list = ToList(sequence);
    if (count <= 0) {
        return {};
    }
    if (static_cast<std::size_t>(count) < list.size()) {
        list.erase(list.begin(), list.end() - count);
    }
    return list;
}

// A new list in ascending order of the elements' operator< (texts by their bytes, which
// is code point order); equal elements keep their input order. Object references are
// refused: their operator< would order by address.
template <ValueRange R> std::vector<Element<R>> Sorted(R&& sequence) {
    std::vector<Element<R>> list = ToList(sequence);
    std::stable_sort(list.begin(), list.end(), std::less<>{});
    return list;
}

// The elements grouped by key: keys in first-seen order, each list in input order.
template <std::ranges::input_range R, ElementFunction<Element<R>> F>
auto GroupByDict(R&& sequence, F groupByFunc) {
    using Key = std::remove_cvref_t<std::invoke_result_t<F&, const Element<R>&>>;
    OrderedMap<Key, std::vector<Element<R>>> groups;
    for (auto&& element : sequence) {
        groups.GetOrAdd(std::invoke(groupByFunc, element)).value.push_back(element);
    }
    return groups;
}

// ---- Finding -----------------------------------------------------------------------------

// The first element the filter accepts; the filter is not called again after it accepts.
template <std::ranges::input_range R, Filter<Element<R>> F> Element<R> First(R&& sequence, F filter) {
    for (auto&& element : sequence) {
        if (std::invoke(filter, element)) {
            return element;
        }
    }
    return Element<R>{};
}

template <std::ranges::input_range R> Element<R> First(R&& sequence) {
    return First(sequence, detail::acceptAll);
}

// The last element the filter accepts: the elements are tried from the last one back and
// the filter is not called again after it accepts.
template <std::ranges::input_range R, Filter<Element<R>> F> Element<R> Last(R&& sequence, F filter) {
    if constexpr (std::ranges::bidirectional_range<R>) {
        return First(std::views::reverse(sequence), filter);
    } else {
        return Last(ToList(sequence), filter);
    }
}

template <std::ranges::input_range R> Element<R> Last(R&& sequence) {
    return Last(sequence, detail::acceptAll);
}

// True when the filter accepts a present (non-null) element.
template <ReferenceRange R, Filter<Element<R>> F> bool Contains(R&& sequence, F filter) {
    return !(First(sequence, filter) == nullptr);
}

// True when some element equals some element of others; stops at the first hit.
template <std::ranges::input_range R, std::ranges::forward_range O>
bool ContainsAny(R&& sequence, const O& others) {
    for (auto&& element : sequence) {
        if (std::ranges::find(others, element) != std::ranges::end(others)) {
            return true;
        }
    }
    return false;
}

// True when the predicate holds for some element; stops at the first.
template <std::ranges::input_range R, Filter<Element<R>> F> bool Exists(R&& array, F predicate) {
    return std::ranges::any_of(array, predicate);
}

// The index of the first element that is the very same object as item, -1 when none.
template <ReferenceRange R> int32_t IndexOf(R&& array, const Element<R>& item) {
    int32_t index = 0;
    for (auto&& element : array) {
        if (element == item) {
            return index;
        }
        ++index;
    }
    return -1;
}

// ---- Sums --------------------------------------------------------------------------------

// The sum of the mapped values from 0 in order, wrapping around on 32-bit overflow.
template <std::ranges::input_range R, IntMapFunction<Element<R>> F> int32_t Sum(R&& sequence, F map) {
    uint32_t total = 0;
    for (auto&& element : sequence) {
        total += static_cast<uint32_t>(std::invoke(map, element));
    }
    return static_cast<int32_t>(total);
}

// The single-precision sum of the mapped values from 0 in order.
template <std::ranges::input_range R, FloatMapFunction<Element<R>> F> float Sum(R&& sequence, F map) {
    float total = 0.0f;
    for (auto&& element : sequence) {
        total += std::invoke(map, element);
    }
    return total;
}

template <NumberRange R> Element<R> Sum(R&& sequence) {
    return Sum(sequence, [](Element<R> value) { return value; });
}

// ---- Emptiness ---------------------------------------------------------------------------

// True when there is no element; a sequence produced on demand is asked for one at most.
template <EmptyTestable C> bool Empty(C&& container) {
    if constexpr (requires { container.empty(); }) {
        return container.empty();
    } else if constexpr (std::ranges::sized_range<C>) {
        return std::ranges::size(container) == 0;
    } else {
        return std::ranges::begin(container) == std::ranges::end(container);
    }
}

// ---- Random choices ----------------------------------------------------------------------

// The element at an index drawn from [0, count); the default value, without a draw,
// when there is none. A sequence that cannot be counted is copied into a list first.
template <std::ranges::input_range R> Element<R> RandomElement(R&& sequence) {
    if constexpr (std::ranges::forward_range<R> && std::ranges::sized_range<R>) {
        const int32_t count = detail::Count(sequence);
        if (count == 0) {
            return Element<R>{};
        }
        return *detail::Nth(sequence, RandomSource::Current().Range(0, count));
    } else {
        return RandomElement(ToList(sequence));
    }
}

// Inserts the element at an index drawn from [0, count], the end included.
template <typename T> void InsertRandomly(std::vector<T>& list, std::type_identity_t<T> element) {
    const int32_t count = detail::Count(list);
    if (count == std::numeric_limits<int32_t>::max()) {
        throw std::length_error("list is full");
    }
    const int32_t index = RandomSource::Current().Range(0, count + 1);
    list.insert(detail::Nth(list, index), std::move(element));
}

// A new list of the elements in random order: the i-th element (from 0) is inserted at an
// index drawn from [0, i], so n elements cost n draws and every order is equally likely.
template <std::ranges::input_range R> std::vector<Element<R>> Shuffle(R&& sequence) {
    std::vector<Element<R>> list;
    for (auto&& element : sequence) {
        InsertRandomly(list, element);
    }
    return list;
}

// ---- Removing ----------------------------------------------------------------------------

// Removes and returns the first element; the default value when the list is empty.
template <typename T> T Pop(std::vector<T>& list) {
    if (list.empty()) {
        return T{};
    }
    T element = std::move(list.front());
    list.erase(list.begin());
    return element;
}

// Removes and returns the last element; the default value when the list is empty.
template <typename T> T PopLast(std::vector<T>& list) {
    if (list.empty()) {
        return T{};
    }
    T element = std::move(list.back());
    list.pop_back();
    return element;
}

// Removes and returns the set's first element; the default value when it is empty.
template <typename T> T Pop(OrderedSet<T>& set) {
    T element = First(set);
    set.Erase(element);
    return element;
}

// For each element of other in order, removes one equal element (the first) from the list.
template <typename T, std::ranges::input_range O> void Remove(std::vector<T>& list, const O& other) {
    for (auto&& element : other) {
        if (const auto found = std::ranges::find(list, element); found != list.end()) {
            list.erase(found);
        }
    }
}

// Removes every element of other from the set.
template <typename T, std::ranges::input_range O> void Remove(OrderedSet<T>& set, const O& other) {
    for (auto&& element : other) {
        set.Erase(element);
    }
}

// A random element, removed from the set; the default value, without a draw, when empty.
template <typename T> T PopRandom(OrderedSet<T>& set) {
    T element = RandomElement(set);
    set.Erase(element);
    return element;
}

// A random element; the first element equal to it is removed (with duplicates that may
// be an earlier one than the one drawn). The default value, without a draw, when empty.
template <typename T> T PopRandom(std::vector<T>& list) {
    T element = RandomElement(list);
    Remove(list, std::views::single(element));
    return element;
}

// A new list: the sequence less one equal element for every element of other
// (multiset difference); the survivors keep their order.
template <std::ranges::input_range R, std::ranges::input_range O>
std::vector<Element<R>> Subtract(R&& sequence, const O& other) {
    std::vector<Element<R>> list = ToList(sequence);
    Remove(list, other);
    return list;
}

// ---- Adding, visiting, text --------------------------------------------------------------

// Adds every item that is not in the set yet.
template <typename T, std::ranges::input_range R> void AddRange(OrderedSet<T>& set, R&& items) {
    for (auto&& item : items) {
        set.Insert(item);
    }
}

template <std::ranges::input_range R, ElementFunction<Element<R>> F> void ForEach(R&& sequence, F action) {
    for (auto&& element : sequence) {
        std::invoke(action, element);
    }
}

// Runs the action with (index, element), the index counting from 0.
template <std::ranges::input_range R, IndexedAction<Element<R>> F>
void EachWithIndex(R&& sequence, F action) {
    int64_t index = 0;
    for (auto&& element : sequence) {
        if (index > std::numeric_limits<int32_t>::max()) {
            throw std::length_error("more elements than a 32-bit index counts");
        }
        std::invoke(action, static_cast<int32_t>(index), element);
        ++index;
    }
}

// The elements' text forms in order with the separator between each two.
template <std::ranges::input_range R> std::string Join(R&& sequence, std::string_view separator) {
    std::string text;
    bool first = true;
    for (auto&& element : sequence) {
        if (!first) {
            text += separator;
        }
        first = false;
        text += TextForm(element);
    }
    return text;
}

// The elements as an English list: "a", "a and b", "a, b, and c", "a, b, c, and d".
template <std::ranges::input_range R> std::string ToSentence(R&& sequence) {
    if constexpr (std::ranges::forward_range<R> && std::ranges::sized_range<R>) {
        const int32_t count = detail::Count(sequence);
        if (count == 0) {
            return "";
        }
        const auto last = detail::Nth(sequence, count - 1);
        if (count == 1) {
            return TextForm(*last);
        }
        return Join(std::ranges::subrange(std::ranges::begin(sequence), last), ", ") +
               (count >= 3 ? "," : "") + " and " + TextForm(*last);
    } else {
        return ToSentence(ToList(sequence));
    }
}

} // namespace talemoot::ListAndArrayExtensions
