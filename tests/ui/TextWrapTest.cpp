/*
 * Runs WrapLines over a table of texts and widths, with MonospaceTextMetrics standing in for a
 * real font so that widths can be worked out by hand. Each row is checked under its name, and a
 * last check passes no width at all.
 */
#include "ui/TextWrap.h"

#include "ui/MonospaceTextMetrics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::ui {
namespace {

using Lines = std::vector<std::string>;

// At font size 10 every character is 5 wide: a line of 40 holds eight.
TEST(TextWrapTest, WordsWiderThanTheLineAreCutBetweenTheirCharacters) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        Lines expected;
    };
    // The cut word shares its last line with what follows: of "abcdefghij kl", eight characters
    // fill the 40, and "ij kl" then needs only 25. With no room, each line still takes one letter,
    // and the empty word between two blanks becomes an empty line.
    const std::vector<Case> cases{
        {"words that fit", "ab cd efgh ij", 40, {"ab cd", "efgh ij"}},
        {"one long word", "abcdefghijklmnopqrs", 40, {"abcdefgh", "ijklmnop", "qrs"}},
        {"a long word between words", "hi abcdefghijklmnop yo", 40, {"hi", "abcdefgh", "ijklmnop", "yo"}},
        {"the cut's rest takes the next word", "abcdefghij kl", 40, {"abcdefgh", "ij kl"}},
        {"letters of two bytes stay whole",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         15,
         {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}},
        {"a line narrower than a letter", "abc", 3, {"a", "b", "c"}},
        {"an exact fit", "abcdefgh", 40, {"abcdefgh"}},
        {"no room at all", "ab  c", -16, {"a", "b", "", "c"}},
    };
    const MonospaceTextMetrics metrics;
    for (const Case& c : cases) {
        EXPECT_EQ(WrapLines(c.text, 10, c.width, metrics), c.expected) << c.name;
    }
    // Without a width only the newlines break.
    EXPECT_EQ(WrapLines("abcdefghijklmnop\nq", 10, std::nullopt, metrics), (Lines{"abcdefghijklmnop", "q"}));
}

} // namespace
} // namespace talemoot::ui
