#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// Standard Base64 (RFC 4648): "+" and "/" in the alphabet, the last group padded with "=",
// no line breaks.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // No value for a text that is not whole groups of four alphabet characters with the
    // padding only at the end.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace talemoot
