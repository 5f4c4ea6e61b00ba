#pragma once

#include "util/KeyIndex.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace talemoot {

// One pair of an OrderedMap.
template <typename K, typename V> struct OrderedMapEntry {
    K key;
    V value;
};

// A map that enumerates its pairs in the order their keys were first added; a key added again
// after its removal goes to the end. Lookups go through a hashed index once the map is longer
// than a few dozen pairs, so a map of any size fills in linear time.
// Entry may be any aggregate with `key` and `value` members, so owners can name their pair.
// A pair's key must not be changed through an iterator: the index would no longer find it.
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
    template <typename Q> Entry* Find(const Q& key) { return At(Position(key)); }
    template <typename Q> const Entry* Find(const Q& key) const { return At(Position(key)); }
    template <typename Q> bool Contains(const Q& key) const { return Position(key) != Index::npos; }

    // The pair with this key; a new pair with a default value at the end when there is none.
    // The reference lasts until the next pair is added or removed.
    template <typename Q> Entry& GetOrAdd(const Q& key) {
        if (Entry* found = Find(key)) {
            return *found;
        }
        entries.emplace_back(Entry{K(key), V{}});
        index.Added(entries, KeyOf);
        return entries.back();
    }

    // Adds a pair at the end, unsought (the caller knows its key is not there), whose key and
    // value fill(key, value) sets in the map itself, so that neither is moved into it; a pair
    // whose filling throws is not added. The reference lasts until the next pair is added or
    // removed.
    template <typename Fill> Entry& AppendFilled(Fill fill) {
        Entry& entry = entries.emplace_back();
        try {
            fill(entry.key, entry.value);
        } catch (...) {
            entries.pop_back();
            throw;
        }
        index.Added(entries, KeyOf);
        return entries.back();
    }

    // Removes the pair with this key; the others keep their order. False when there was none.
    template <typename Q> bool Erase(const Q& key) { return index.Erase(entries, KeyOf, key); }
    // Removes every pair the predicate holds for; the others keep their order.
    template <typename Predicate> std::size_t EraseIf(Predicate predicate) {
        const std::size_t erased = std::erase_if(entries, predicate);
        if (erased > 0) {
            index.Rebuild(entries, KeyOf);
        }
        return erased;
    }

private:
    using Index = KeyIndex<K>;

    static const K& KeyOf(const Entry& entry) { return entry.key; }
    template <typename Q> std::size_t Position(const Q& key) const { return index.Find(entries, KeyOf, key); }
    Entry* At(std::size_t position) { return position == Index::npos ? nullptr : &entries[position]; }
    const Entry* At(std::size_t position) const {
        return position == Index::npos ? nullptr : &entries[position];
    }

    std::vector<Entry> entries;
    Index index;
};

} // namespace talemoot
