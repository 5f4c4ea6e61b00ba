#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace talemoot {

// One pair of an OrderedMap.
template <typename K, typename V> struct OrderedMapEntry {
    K key;
    V value;
};

// A map that enumerates its pairs in the order their keys were first added. It is meant
// for a handful to a few dozen pairs: lookups scan from the first pair, there is no index.
// Entry may be any aggregate with `key` and `value` members, so owners can name their pair.
template <typename K, typename V, typename Entry = OrderedMapEntry<K, V>> class OrderedMap {
public:
    using value_type = Entry;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    // Room for this many pairs, so that adding up to them moves none.
    void Reserve(std::size_t pairs) { entries.reserve(pairs); }

    // The pair with this key, or null. Any type comparable with K serves as the key.
    template <typename Q> Entry* Find(const Q& key) { return FindIn(entries, key); }
    template <typename Q> const Entry* Find(const Q& key) const { return FindIn(entries, key); }
    template <typename Q> bool Contains(const Q& key) const { return Find(key) != nullptr; }

    // The pair with this key; a new pair with a default value at the end when there is none.
    // The reference lasts until the next pair is added or removed.
    template <typename Q> Entry& GetOrAdd(const Q& key) {
        if (Entry* found = Find(key)) {
            return *found;
        }
        return entries.emplace_back(Entry{K(key), V{}});
    }

    // Removes the pair with this key; the others keep their order. False when there was none.
    template <typename Q> bool Erase(const Q& key) {
        return std::erase_if(entries, [&](const Entry& e) { return e.key == key; }) > 0;
    }
    // Removes every pair the predicate holds for; the others keep their order.
    template <typename Predicate> std::size_t EraseIf(Predicate predicate) {
        return std::erase_if(entries, predicate);
    }

private:
    template <typename Entries, typename Q> static auto* FindIn(Entries& all, const Q& key) {
        const auto it = std::ranges::find_if(all, [&](const Entry& e) { return e.key == key; });
        return it == all.end() ? nullptr : &*it;
    }

    std::vector<Entry> entries;
};

} // namespace talemoot
