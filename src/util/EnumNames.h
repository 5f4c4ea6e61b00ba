#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace talemoot {

// One row of an enumeration's name table.
template <typename E> struct EnumEntry {
    E value;
    std::string_view name;
};

// Every enumeration whose members travel as text specialises this with a
// `static constexpr std::array entries` listing its members in member-number order.
template <typename E> struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

// The declared name of a member; the decimal number when the value has no name.
template <NamedEnum E> std::string EnumName(E value) {
    for (const auto& entry : EnumNames<E>::entries) {
        if (entry.value == value) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The member with exactly this declared name, capitals included.
template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNames<E>::entries) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// The member with exactly this name, or whose decimal number the text is.
template <NamedEnum E> std::optional<E> EnumFromNameOrNumber(std::string_view text) {
    if (auto byName = EnumFromName<E>(text)) {
        return byName;
    }
    using U = std::underlying_type_t<E>;
    U number{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (text.empty() || ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    for (const auto& entry : EnumNames<E>::entries) {
        if (static_cast<U>(entry.value) == number) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// The first member, in member-number order, whose name equals the text when both are
// lower-cased (ASCII only: every declared name is ASCII). No numbers, no white space.
template <NamedEnum E> std::optional<E> EnumFromNameIgnoringCase(std::string_view text) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (const auto& entry : EnumNames<E>::entries) {
        if (entry.name.size() == text.size() &&
            std::equal(text.begin(), text.end(), entry.name.begin(),
                       [&](char a, char b) { return lower(a) == lower(b); })) {
            return entry.value;
        }
    }
    return std::nullopt;
}

} // namespace talemoot
