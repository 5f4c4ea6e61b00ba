#include "util/Utf16.h"

#include <limits>

namespace talemoot::Utf16 {

namespace {

// One character of UTF-8 text, or one ill-formed piece standing for U+FFFD.
struct Piece {
    std::size_t bytes;
    std::size_t units;
};

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// The well-formed sequences are those of the Unicode Standard's table of UTF-8 byte
// sequences: the second byte's range depends on the lead byte (which rules out overlong
// forms, surrogates and values above U+10FFFF); the later bytes are 80..BF.
Piece NextPiece(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead < 0x80) {
        return {1, 1};
    } else if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const bool second = i == 1;
        if (at + i >= text.size() || !InRange(static_cast<unsigned char>(text[at + i]),
                                              second ? secondLow : 0x80, second ? secondHigh : 0xBF)) {
            return {i, 1};
        }
    }
    return {length, length == 4 ? std::size_t{2} : std::size_t{1}};
}

// Whole pieces from the start of the text while they fit into maxUnits.
Piece Walk(std::string_view text, std::size_t maxUnits) {
    Piece total{0, 0};
    while (total.bytes < text.size()) {
        const Piece piece = NextPiece(text, total.bytes);
        if (total.units + piece.units > maxUnits) {
            break;
        }
        total.bytes += piece.bytes;
        total.units += piece.units;
    }
    return total;
}

} // namespace

std::size_t Length(std::string_view utf8) {
    return Walk(utf8, std::numeric_limits<std::size_t>::max()).units;
}

std::string_view Prefix(std::string_view utf8, std::size_t maxUnits) {
    return utf8.substr(0, Walk(utf8, maxUnits).bytes);
}

std::string_view CharacterAt(std::string_view utf8, std::size_t unitIndex) {
    // Prefix stops before a pair that the position falls into, so the next piece covers it.
    const std::size_t start = Prefix(utf8, unitIndex).size();
    if (start >= utf8.size()) {
        return {};
    }
    return utf8.substr(start, NextPiece(utf8, start).bytes);
}

} // namespace talemoot::Utf16
