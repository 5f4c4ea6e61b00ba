/*
 * Checks how UTF-8 text is measured, cut and indexed in UTF-16 code units. A table drives the
 * length checks, and the later tests apply the same unit counts as a budget for a prefix or as a
 * position to look up. The results are compared as UTF-8 bytes, so a wrong cut shows up even
 * inside malformed input.
 */
#include "util/Utf16.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace talemoot {
namespace {

struct LengthCase {
    std::string_view text;
    std::size_t units;
    const char* what;
};

TEST(Utf16Test, LengthCountsCodeUnitsAndIllFormedPieces) {
    // The NUL row passes its size explicitly, because a view built from a plain literal would stop
    // at the first NUL and hold only "a".
    const LengthCase cases[] = {
        {"", 0, "empty"},
        {"abc", 3, "ASCII"},
        {"\xC3\xA9", 1, "two-byte character"},
        {"\xE2\x82\xAC", 1, "three-byte character"},
        {"\xF0\x9F\x98\x80", 2, "four-byte character is a surrogate pair"},
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", 6, "mixed"},
        {std::string_view("a\0b", 3), 3, "NUL is a character"},
        // Each maximal ill-formed piece counts as the one U+FFFD a decoder would put there.
        {"\x80", 1, "lone continuation byte"},
        {"\x80\xBF", 2, "two lone continuation bytes"},
        {"\xE2\x82", 1, "truncated at the end"},
        {"\xE2\x82\x41", 2, "truncated before ASCII"},
        {"\xF0\x9F\x98", 1, "truncated four-byte sequence"},
        {"\xC0\xAF", 2, "overlong lead"},
        {"\xE0\x80\xAF", 3, "overlong three-byte form"},
        {"\xED\xA0\x80", 3, "encoded surrogate"},
        {"\xF4\x90\x80\x80", 4, "above U+10FFFF"},
        {"\xF5", 1, "never a lead byte"},
        {"\xFF\xC3\xA9", 2, "bad byte then a good character"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16::Length(c.text), c.units) << c.what;
    }
}

TEST(Utf16Test, PrefixNeverSplitsACharacter) {
    const std::string_view text = "a\xF0\x9F\x98\x80\xC3\xA9"; // a, U+1F600 (2 units), e acute
    EXPECT_EQ(Utf16::Prefix(text, 0), "");
    EXPECT_EQ(Utf16::Prefix(text, 1), "a");
    // The first letter uses one unit and the surrogate pair would bring the total to three, so a
    // budget of 2 leaves one unit unspent.
    EXPECT_EQ(Utf16::Prefix(text, 2), "a");
    EXPECT_EQ(Utf16::Prefix(text, 3), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16::Prefix(text, 4), text);
    EXPECT_EQ(Utf16::Prefix(text, 100), text);
}

TEST(Utf16Test, PrefixKeepsIllFormedBytesAsTheyAre) {
    EXPECT_EQ(Utf16::Prefix("\x80\x81", 1), "\x80");
    // The two truncated bytes form one ill-formed piece costing one unit, so both are kept and no
    // U+FFFD replaces them.
    EXPECT_EQ(Utf16::Prefix("\xE2\x82\x41", 1), "\xE2\x82");
}

TEST(Utf16Test, CharacterAtGivesTheWholeCharacterCoveringAPosition) {
    const std::string_view text = "a\xF0\x9F\x98\x80\xC3\xA9\x80"; // a, U+1F600, e acute, a bad byte
    EXPECT_EQ(Utf16::CharacterAt(text, 0), "a");
    EXPECT_EQ(Utf16::CharacterAt(text, 1), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16::CharacterAt(text, 2), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16::CharacterAt(text, 3), "\xC3\xA9");
    EXPECT_EQ(Utf16::CharacterAt(text, 4), "\x80");
    // The units add up to 1 + 2 + 1 + 1 = 5, making 5 the first position past the end, which
    // yields an empty result.
    EXPECT_EQ(Utf16::CharacterAt(text, 5), "");
    EXPECT_EQ(Utf16::CharacterAt("", 0), "");
}

} // namespace
} // namespace talemoot
