#pragma once

#include "util/EnumNames.h"

#include <stdexcept>
#include <string>
#include <string_view>

// Enumeration members from their declared names, without regard to case. Only a whole
// name matches: no numbers, no blanks around it, no lists of names.
namespace talemoot::EnumParse {

// The first member, in member-number order, whose name matches; std::invalid_argument
// when none does.
template <NamedEnum E> E ParseIgnoreCase(std::string_view text) {
    if (const auto member = EnumFromNameIgnoringCase<E>(text)) {
        return *member;
    }
    throw std::invalid_argument("not the name of a member: \"" + std::string(text) + "\"");
}

// True with the matching member in result; false with the member of value 0 in result.
template <NamedEnum E> bool TryParseIgnoreCase(std::string_view text, E& result) {
    const auto member = EnumFromNameIgnoringCase<E>(text);
    result = member.value_or(E{});
    return member.has_value();
}

} // namespace talemoot::EnumParse
