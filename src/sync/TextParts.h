#pragma once

#include <ranges>
#include <string_view>
#include <vector>

namespace talemoot {

// Every piece of the text between separators, empty pieces included: "a,,b" gives three
// pieces and the empty text one empty piece. The pieces point into the text.
inline std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (const auto part : std::views::split(text, separator)) {
        parts.emplace_back(part.begin(), part.end());
    }
    if (text.empty()) {
        parts.emplace_back();
    }
    return parts;
}

} // namespace talemoot
