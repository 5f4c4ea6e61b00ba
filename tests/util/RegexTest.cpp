#include "util/Regex.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace talemoot {
namespace {

TEST(RegexTest, ReplaceAllReplacesEveryMatchLiterally) {
    const Regex digits("[0-9]+");
    EXPECT_EQ(digits.ReplaceAll("a1b22c333", ""), "abc");
    // A result longer than the text needs a second, larger buffer.
    EXPECT_EQ(digits.ReplaceAll("1-2-3", "$0<long replacement>"), "$0<long replacement>-$0<long replacement>-"
                                                                  "$0<long replacement>");
    EXPECT_EQ(digits.ReplaceAll("none", "x"), "none");
    EXPECT_EQ(digits.ReplaceAll("", "x"), "");
}

TEST(RegexTest, CharacterClassesWorkOnWholeCharactersAndSurviveBadBytes) {
    const Regex notAscii("[^\\x00-\\x7F]");
    EXPECT_EQ(notAscii.ReplaceAll("\xC3\xA9t\xC3\xA9", "?"), "?t?");
    EXPECT_EQ(notAscii.ReplaceAll("\xF0\x9F\x98\x80", "?"), "?");
    EXPECT_NO_THROW(notAscii.ReplaceAll("ok\xFF", "?"));
}

TEST(RegexTest, APatternThatDoesNotCompileThrows) {
    EXPECT_THROW(Regex("[a-"), std::invalid_argument);
}

} // namespace
} // namespace talemoot
