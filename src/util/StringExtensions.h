#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot::StringExtensions {

// The first limit UTF-16 units of the text followed by add when the text is longer than
// limit; the text unchanged otherwise. An absent text gives "" whatever the limit; a
// limit of 0 or less throws std::invalid_argument("limit must be > 0"). A character that
// would straddle the cut (the two units of a surrogate pair) is left out whole.
std::string Truncate(std::optional<std::string_view> text, int32_t limit, std::string_view add);

// Truncate to Units::textCharacterNameLimit with "...".
std::string TruncateName(std::optional<std::string_view> text);

// Truncate to Units::textCharacterLimit with "...".
std::string TruncateGeneral(std::optional<std::string_view> text);

} // namespace talemoot::StringExtensions
