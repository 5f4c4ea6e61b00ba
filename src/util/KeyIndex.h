#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace talemoot {

// Whether two texts are the same, compared in place: the keys of records are a few letters
// long, where a call to the library's compare costs more than the compare itself.
constexpr bool SameShortText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// Keys the index hashes: texts, numbers, enumeration members and pointers, whose std::hash
// every file sees alike. Any other key is found by scanning.
template <typename K>
concept HashedKey =
    std::same_as<K, std::string> || std::is_arithmetic_v<K> || std::is_enum_v<K> || std::is_pointer_v<K>;

// Finds keys among the elements of a vector that its owner keeps in insertion order. A short
// vector is scanned; a longer one also has a table of positions, so that adding n distinct keys
// costs O(n), not O(n²), however many a device sends. The table holds positions only, so a
// copy of the owner copies a valid index. The owner calls Added after every append and Rebuild
// after every removal that Erase does not make; keyOf(element) gives an element's key.
template <typename K> class KeyIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // Up to this many elements a scan is as quick as a table and costs no memory; records of
    // the usual sizes, a handful to a few dozen keys, stay below it.
    static constexpr std::size_t scanUpTo = 32;

    // The position of the element whose key equals key, or npos. Any type comparable with K
    // serves as the key; for text keys, anything a std::string_view is made of.
    template <typename Elements, typename KeyOf, typename Q>
    std::size_t Find(const Elements& elements, KeyOf keyOf, const Q& key) const {
        if constexpr (HashedKey<K>) {
            if (!slots.empty()) {
                for (std::size_t slot = Home(key);; slot = (slot + 1) & (slots.size() - 1)) {
                    if (slots[slot] == empty) {
                        return npos;
                    }
                    if (keyOf(elements[slots[slot]]) == key) {
                        return slots[slot];
                    }
                }
            }
        }
        if constexpr (std::same_as<K, std::string>) {
            // Most keys a record holds differ from the one sought in length or first letter,
            // told apart without a call.
            const std::string_view wanted(key);
            for (std::size_t i = 0; i < elements.size(); ++i) {
                const std::string& have = keyOf(elements[i]);
                if (have.size() == wanted.size() &&
                    (wanted.empty() || (have[0] == wanted[0] && SameShortText(have, wanted)))) {
                    return i;
                }
            }
            return npos;
        } else {
            for (std::size_t i = 0; i < elements.size(); ++i) {
                if (keyOf(elements[i]) == key) {
                    return i;
                }
            }
            return npos;
        }
    }

    template <typename Elements, typename KeyOf> void Added(const Elements& elements, KeyOf keyOf) {
        if constexpr (HashedKey<K>) {
            if (slots.empty() ? elements.size() > scanUpTo : elements.size() * 2 > slots.size()) {
                Rebuild(elements, keyOf);
            } else if (!slots.empty()) {
                Place(elements.size() - 1, keyOf(elements.back()));
            }
        }
    }

    // Removes the element whose key equals key, the others keeping their order; false when
    // there is none.
    template <typename Elements, typename KeyOf, typename Q>
    bool Erase(Elements& elements, KeyOf keyOf, const Q& key) {
        const std::size_t position = Find(elements, keyOf, key);
        if (position == npos) {
            return false;
        }
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(position));
        Rebuild(elements, keyOf);
        return true;
    }

    template <typename Elements, typename KeyOf> void Rebuild(const Elements& elements, KeyOf keyOf) {
        slots = {};
        if constexpr (HashedKey<K>) {
            if (elements.size() <= scanUpTo) {
                return;
            }
            // At most half full, so that a probe ends soon.
            slots.assign(std::bit_ceil(elements.size() * 4), empty);
            for (std::size_t i = 0; i < elements.size(); ++i) {
                Place(i, keyOf(elements[i]));
            }
        }
    }

private:
    static constexpr std::uint32_t empty = UINT32_MAX;

    template <typename Q> static std::uint64_t Hash(const Q& key) {
        if constexpr (std::same_as<K, std::string>) {
            return std::hash<std::string_view>{}(std::string_view(key));
        } else {
            return std::hash<K>{}(static_cast<K>(key));
        }
    }

    // Drawn once per process, so that nobody can choose keys that all land on one slot. Where a
    // key lands never shows: the elements keep their own order.
    static std::uint64_t Seed() {
        static const std::uint64_t seed = [] {
            std::random_device device;
            return (std::uint64_t{device()} << 32) ^ device();
        }();
        return seed;
    }

    // The first slot to probe: the seeded hash mixed over every bit (numbers and pointers hash
    // to themselves), then its top bits.
    template <typename Q> std::size_t Home(const Q& key) const {
        std::uint64_t mixed = Hash(key) ^ Seed();
        mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9u;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
        mixed ^= mixed >> 31;
        return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(slots.size())));
    }

    void Place(std::size_t position, const K& key) {
        std::size_t slot = Home(key);
        while (slots[slot] != empty) {
            slot = (slot + 1) & (slots.size() - 1);
        }
        slots[slot] = static_cast<std::uint32_t>(position);
    }

    // Positions of elements, or empty; none at all while the elements are scanned.
    std::vector<std::uint32_t> slots;
};

} // namespace talemoot
