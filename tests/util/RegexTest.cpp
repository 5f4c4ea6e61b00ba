/*
 * Exercises a wrapper around PCRE2 patterns that are compiled once and then reused for replacing
 * and matching. Search returns the groups as plain strings and throws if the match limit stops it,
 * while Match returns an object whose status tells a match, no match and a reached limit apart.
 * Unicode classes and the match limit are chosen for each pattern when it is built.
 */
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
    // FF cannot occur in valid UTF-8. Only the absence of an exception is pinned here, not the
    // resulting text.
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
    // Search turns the unused group into an empty string. Telling the two apart takes Match, as
    // the next test shows.
    EXPECT_EQ(*unit, (std::vector<std::string>{"5p", "5", ""}));
}

TEST(RegexTest, MatchTellsAnAbsentGroupFromAnEmptyOne) {
    const Regex unit("(?<count>\\d+)(?<gold>g?)(?<silver>s)?p");
    const RegexMatch match = unit.Match("cost: 5p");
    ASSERT_TRUE(match.Matched());
    EXPECT_EQ(match.Group(0), "5p");
    EXPECT_EQ(match.Group("count"), "5");
    // The ? is inside this group, so the group takes part even without a g. For silver the ? is
    // outside, so the whole group is skipped.
    EXPECT_EQ(match.Group("gold"), ""); // took part, matched nothing
    EXPECT_EQ(match.Group("silver"), std::nullopt);
    // An unknown name gives nullopt here, whereas GroupNumber throws for one.
    EXPECT_EQ(match.Group("copper"), std::nullopt);
    EXPECT_EQ(match.Group(9), std::nullopt);

    const RegexMatch none = unit.Match("free");
    EXPECT_EQ(none.GetStatus(), RegexMatch::Status::noMatch);
    EXPECT_EQ(none.Group(0), std::nullopt);
}

TEST(RegexTest, UnicodePropertiesAreAnOptionOfThePattern) {
    // Arabic-Indic digits and an accented letter.
    const std::string text = "\xD9\xA3 \xC3\xA9";
    EXPECT_FALSE(Regex("^\\d \\w$").Match(text).Matched());
    EXPECT_TRUE(Regex("^\\d \\w$", {.unicodeProperties = true}).Match(text).Matched());
}

TEST(RegexTest, TheMatchLimitStopsABacktrackingMatchWithoutThrowing) {
    // Some hundred thousand steps: under PCRE2's own limit, far over this one.
    const std::string hostile = std::string(25, 'a') + "b";
    // 25 letters split into ones and twos in 121393 ways, and the final b makes $ reject each of
    // them, so the matcher backtracks far past 10000 steps.
    const Regex limited("^(a|aa)+$", {.matchLimit = 10000});
    const RegexMatch stopped = limited.Match(hostile);
    EXPECT_EQ(stopped.GetStatus(), RegexMatch::Status::limitReached);
    EXPECT_FALSE(stopped.Matched());
    EXPECT_EQ(stopped.Group(0), std::nullopt);
    // Search has no status to return, and nullopt would read as a plain non-match, so it throws
    // instead.
    EXPECT_THROW(limited.Search(hostile), std::runtime_error);
    // Under the limit the same pattern answers as usual.
    EXPECT_TRUE(limited.Match("aaaa").Matched());
    EXPECT_EQ(limited.Match("aab").GetStatus(), RegexMatch::Status::noMatch);
}

TEST(RegexTest, APatternThatDoesNotCompileThrows) {
    EXPECT_THROW(Regex("[a-"), std::invalid_argument);
}

} // namespace
} // namespace talemoot
