#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace talemoot {

// A set that enumerates its elements in the order they were first added. Meant for small
// sets: lookups scan from the first element.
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

    bool Contains(const T& value) const { return std::ranges::find(elements, value) != elements.end(); }

    // Adds the value at the end; false (and no change) when it is already there.
    bool Insert(const T& value) {
        if (Contains(value)) {
            return false;
        }
        elements.push_back(value);
        return true;
    }

    // Removes the value; the others keep their order. False when it was not there.
    bool Erase(const T& value) { return std::erase(elements, value) > 0; }

    // Set equality: the same elements, in any order.
    bool operator==(const OrderedSet& other) const {
        return size() == other.size() &&
               std::ranges::all_of(elements, [&](const T& v) { return other.Contains(v); });
    }

private:
    std::vector<T> elements;
};

} // namespace talemoot
