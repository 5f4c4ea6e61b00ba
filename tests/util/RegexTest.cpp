#include "util/Regex.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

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

TEST(RegexTest, SearchGivesTheFirstMatchAnywhereWithItsGroups) {
    const Regex item("(?<quantity>\\d+) (?<name>.+)");
    const std::size_t quantity = item.GroupNumber("quantity");
    const std::size_t name = item.GroupNumber("name");
    const auto found = item.Search("take 20 arrows");
    ASSERT_TRUE(found);
    EXPECT_EQ((*found)[0], "20 arrows");
    EXPECT_EQ((*found)[quantity], "20");
    EXPECT_EQ((*found)[name], "arrows");
    EXPECT_EQ(item.Search("arrows"), std::nullopt);
    EXPECT_THROW(item.GroupNumber("count"), std::invalid_argument);

    // A group that takes no part in the match is empty.
    const auto unit = Regex("(\\d+)(g)?p").Search("5p");
    ASSERT_TRUE(unit);
    EXPECT_EQ(*unit, (std::vector<std::string>{"5p", "5", ""}));
}

TEST(RegexTest, APatternThatDoesNotCompileThrows) {
    EXPECT_THROW(Regex("[a-"), std::invalid_argument);
}

} // namespace
} // namespace talemoot
