#pragma once

#include "util/EnumNames.h"

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace talemoot {

template <typename T> std::string TextForm(const T& value);

namespace detail {

template <typename T> struct IsPair : std::false_type {};
template <typename A, typename B> struct IsPair<std::pair<A, B>> : std::true_type {};

// A dictionary's pair, as OrderedMap enumerates them.
template <typename T>
concept KeyValueEntry = requires(const T& entry) {
    entry.key;
    entry.value;
};

template <typename T>
concept Dereferenceable = requires(const T& value) {
    static_cast<bool>(value);
    *value;
};

template <typename T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

} // namespace detail

// The text an element shows when lists are joined: a text unchanged, a character as
// itself, an integer in plain decimal, an enumeration member by its declared name, a pair
// as "[key, value]", an object by its own ToString(), and an absent object (a null pointer
// or an empty optional) as "".
template <typename T> std::string TextForm(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<T>) {
            if (value == nullptr) {
                return "";
            }
        }
        return std::string(std::string_view(value));
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::integral<T> && !std::same_as<T, bool>) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        return std::string(digits, result.ptr);
    } else if constexpr (NamedEnum<T>) {
        return EnumName(value);
    } else if constexpr (detail::IsPair<T>::value) {
        return "[" + TextForm(value.first) + ", " + TextForm(value.second) + "]";
    } else if constexpr (detail::KeyValueEntry<T>) {
        return "[" + TextForm(value.key) + ", " + TextForm(value.value) + "]";
    } else if constexpr (detail::HasToString<T>) {
        return value.ToString();
    } else if constexpr (detail::Dereferenceable<T>) {
        return value ? TextForm(*value) : std::string();
    } else {
        static_assert(sizeof(T) == 0, "this type has no text form");
    }
}

} // namespace talemoot
