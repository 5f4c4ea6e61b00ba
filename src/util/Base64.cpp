/*
 * Turns bytes into Base64 text and back, three bytes to four characters, with each group packed
 * into the low 24 bits of a 32-bit integer. Encoding takes six-bit digits from the top of the
 * group; decoding shifts digits in from the bottom and writes three bytes after every fourth. Both
 * directions rest on one alphabet, from which the reverse table is built at compile time.
 */
#include "util/Base64.h"

#include <array>

namespace talemoot {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char padding = '=';
constexpr std::uint8_t invalid = 0xFF;

// Maps each alphabet character to its index, so "A" gives 0 and "/" gives 63. The other bytes keep
// 0xFF, which no six-bit value can equal.
constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(invalid);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr auto decodeTable = MakeDecodeTable();

char Digit(std::uint32_t group, int shift) {
    return alphabet[(group >> shift) & 0x3F];
}

} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounded up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group =
            std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        text += {Digit(group, 18), Digit(group, 12), Digit(group, 6), Digit(group, 0)};
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // Eight bits need two digits, the second filled up with four zero bits: 0xFF gives "/w==".
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        text += {Digit(group, 18), Digit(group, 12), padding, padding};
    } else if (rest == 2) {
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8;
        text += {Digit(group, 18), Digit(group, 12), Digit(group, 6), padding};
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padded = 0;
    // Takes at most two, so a third "=" stays among the digits and fails the table lookup. The
    // size check keeps an empty text, which decodes to no bytes, from being indexed.
    while (padded < 2 && padded < text.size() && text[text.size() - 1 - padded] == padding) {
        ++padded;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    const std::size_t digits = text.size() - padded;
    for (std::size_t i = 0; i < digits; ++i) {
        const std::uint8_t value = decodeTable[static_cast<unsigned char>(text[i])];
        if (value == invalid) {
            return std::nullopt; // also a "=" before the end
        }
        group = group << 6 | value;
        if (i % 4 == 3) {
            bytes.insert(bytes.end(),
                         {static_cast<std::uint8_t>(group >> 16), static_cast<std::uint8_t>(group >> 8),
                          static_cast<std::uint8_t>(group)});
            group = 0;
        }
    }
    // The padded last group: 3 digits give 2 bytes, 2 digits give 1.
    if (padded == 1) {
        // Zeros stand in for the missing digit, so the bytes sit at the same shifts as in a full
        // group.
        group <<= 6;
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(group >> 16), static_cast<std::uint8_t>(group >> 8)});
    } else if (padded == 2) {
        group <<= 12;
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    }
    return bytes;
}

} // namespace talemoot
