#pragma once

#include "util/KeyIndex.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace talemoot {

// A set that enumerates its elements in the order they were first added; an element added
// again after its removal goes to the end. Lookups go through a hashed index once the set is
// longer than a few dozen elements.
template <typename T> class OrderedSet {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> values) {
        for (const T& value : values) {
            Insert(value);
        }
    }

    const_iterator begin() const { return elements.begin(); }
    const_iterator end() const { return elements.end(); }
    std::size_t size() const { return elements.size(); }
    bool empty() const { return elements.empty(); }

    bool Contains(const T& value) const { return Position(value) != Index::npos; }

    // Adds the value at the end; false (and no change) when it is already there.
    bool Insert(const T& value) {
        if (Contains(value)) {
            return false;
        }
        elements.push_back(value);
        index.Added(elements, Self);
        return true;
    }

    // Removes the value; the others keep their order. False when it was not there.
    bool Erase(const T& value) { return index.Erase(elements, Self, value); }

    // Set equality: the same elements, in any order.
    bool operator==(const OrderedSet& other) const {
        return size() == other.size() &&
               std::ranges::all_of(elements, [&](const T& v) { return other.Contains(v); });
    }

private:
    using Index = KeyIndex<T>;

    static const T& Self(const T& value) { return value; }
    std::size_t Position(const T& value) const { return index.Find(elements, Self, value); }

    std::vector<T> elements;
    Index index;
};

} // namespace talemoot
