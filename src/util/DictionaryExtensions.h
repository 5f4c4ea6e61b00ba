#pragma once

#include "util/ListAndArrayExtensions.h"
#include "util/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <type_traits>

// Helpers over dictionaries (OrderedMap), which enumerate their pairs in the order the
// keys were first added.
namespace talemoot::DictionaryExtensions {

namespace detail {

// A null object key is a caller error, never a key that is merely missing.
template <typename Q> void RejectNullKey(const Q& key) {
    if constexpr (ListAndArrayExtensions::ObjectReference<Q>) {
        if (key == nullptr) {
            throw std::invalid_argument("key");
        }
    }
}

} // namespace detail

// The value stored under the key, or def when the key is missing.
template <typename K, typename V, typename E, typename Q>
V GetWithDefault(const OrderedMap<K, V, E>& dictionary, const Q& key, const std::type_identity_t<V>& def) {
    detail::RejectNullKey(key);
    const E* found = dictionary.Find(key);
    return found != nullptr ? found->value : def;
}

// The value stored under the key, or the value type's default when the key is missing.
template <typename K, typename V, typename E, typename Q>
V GetWithDefault(const OrderedMap<K, V, E>& dictionary, const Q& key) {
    return GetWithDefault(dictionary, key, V{});
}

// Adds amount to the value under the key (0 when missing), wrapping around on 32-bit
// overflow; stores and returns the new value.
template <typename K, typename E, typename Q>
int32_t Increment(OrderedMap<K, int32_t, E>& dictionary, const Q& key, int32_t amount) {
    detail::RejectNullKey(key);
    int32_t& value = dictionary.GetOrAdd(key).value;
    value = static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(amount));
    return value;
}

// Increment by -amount. The key stays, whatever the value becomes.
template <typename K, typename E, typename Q>
int32_t Decrement(OrderedMap<K, int32_t, E>& dictionary, const Q& key, int32_t amount) {
    // Negated in unsigned arithmetic: the lowest int32 negates to itself instead of overflowing.
    return Increment(dictionary, key, static_cast<int32_t>(0u - static_cast<uint32_t>(amount)));
}

// Adds every pair of other in its order. A key already present throws
// std::invalid_argument; the pairs added before it stay.
template <typename K, typename V, typename E, typename Other>
void AddAll(OrderedMap<K, V, E>& dictionary, const Other& other) {
    for (const auto& pair : other) {
        detail::RejectNullKey(pair.key);
        if (dictionary.Contains(pair.key)) {
            throw std::invalid_argument("a pair with the same key is already present");
        }
        dictionary.GetOrAdd(pair.key).value = pair.value;
    }
}

// Removes and returns the first pair; nothing when the dictionary is empty.
template <typename K, typename V, typename E> std::optional<E> Pop(OrderedMap<K, V, E>& dictionary) {
    if (dictionary.empty()) {
        return std::nullopt;
    }
    E first = *dictionary.begin();
    dictionary.Erase(first.key);
    return first;
}

} // namespace talemoot::DictionaryExtensions
