/*
 * Checks text helpers that take UTF-8 but measure length in UTF-16 units, which is why accented
 * letters and emoji appear among the inputs. Absent text is accepted and gives an empty string, or
 * an empty list from Split. Most tests run a table of inputs and expected results, and the
 * truncation tests build theirs with Repeat.
 */
#include "util/StringExtensions.h"

#include "rules/Condition.h"
#include "util/Units.h"
#include "util/Utf16.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

namespace S = StringExtensions;

// A count of zero or less gives an empty string.
std::string Repeat(std::string_view piece, int32_t times) {
    std::string text;
    for (int32_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(StringExtensionsTest, TruncateNameCutsAfter128Units) {
    const std::string exact = Repeat("a", Units::textCharacterNameLimit);
    EXPECT_EQ(S::TruncateName(exact), exact);
    const std::string longer = exact + "b";
    EXPECT_EQ(S::TruncateName(longer), exact + "...");
    // The limit covers only the kept text. The dots come on top: 128 + 3 = 131.
    EXPECT_EQ(Utf16::Length(S::TruncateName(longer)), 131u);
}

TEST(StringExtensionsTest, TruncateGeneralCutsAfter3000Units) {
    const std::string exact = Repeat("a", Units::textCharacterLimit);
    EXPECT_EQ(S::TruncateGeneral(exact), exact);
    EXPECT_EQ(S::TruncateGeneral(exact + "bc"), exact + "...");
    EXPECT_EQ(Utf16::Length(S::TruncateGeneral(exact + "bc")), 3003u);
}

TEST(StringExtensionsTest, TruncateCountsUnitsNotBytes) {
    const std::string eAcute = "\xC3\xA9";
    // Each of these letters is two bytes but one unit, so 256 bytes still fit a limit of 128.
    const std::string names = Repeat(eAcute, 128);
    EXPECT_EQ(S::TruncateName(names), names);
    EXPECT_EQ(S::TruncateName(names + eAcute), names + "...");
    EXPECT_EQ(S::Truncate("abcdef", 3, "~"), "abc~");
    EXPECT_EQ(S::Truncate("abc", 3, "~"), "abc");
}

TEST(StringExtensionsTest, TruncateLeavesOutAPairThatStraddlesTheCut) {
    const std::string grin = "\xF0\x9F\x98\x80";
    const std::string head = Repeat("a", 127);
    // The emoji takes two units, 128 and 129, so the cut would fall between its halves. It is
    // dropped whole, leaving 127 letters before the dots.
    EXPECT_EQ(S::TruncateName(head + grin), head + "...");
    EXPECT_EQ(S::TruncateName(head + "a" + grin), head + "a...");
}

TEST(StringExtensionsTest, TruncateChecksTheLimitOnlyForPresentText) {
    // Absent text returns before the limit is looked at, so a limit of 0 does not throw here as it
    // does below.
    EXPECT_EQ(S::Truncate(std::nullopt, 0, "..."), "");
    EXPECT_EQ(S::TruncateName(std::nullopt), "");
    for (int32_t limit : {0, -1}) {
        try {
            S::Truncate("abc", limit, "...");
            ADD_FAILURE() << "limit " << limit << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "limit must be > 0");
        }
    }
}

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct SplitCase {
    std::string_view text;
    std::string_view by;
    std::vector<std::string> parts;
};

TEST(StringExtensionsTest, SplitCutsAtTheWholeSeparatorKeepingEmptyParts) {
    // The separator is matched as a whole from the left, so \"a;;;b\" cut at \";;\" leaves \";b\".
    // An empty separator cuts nothing.
    const SplitCase cases[] = {
        {"a,,b", ",", {"a", "", "b"}}, {"a;;b", ";;", {"a", "b"}},  {"a;;;;b", ";;", {"a", "", "b"}},
        {"a;;;b", ";;", {"a", ";b"}},  {",a,", ",", {"", "a", ""}}, {"", ",", {""}},
        {"abc", ",", {"abc"}},         {"abc", "", {"abc"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(S::Split(c.text, c.by), c.parts) << c.text << " by " << c.by;
    }
    // Absent text has no parts at all, unlike the empty text above, which has one empty part.
    EXPECT_THAT(S::Split(std::nullopt, ","), IsEmpty());
}

TEST(StringExtensionsTest, ToTitleCaseLowersThenStartsEveryWordWithACapital) {
    // A capital follows each character that is not a letter, digits included, so \"10th\" becomes
    // \"10Th\". The apostrophe is the exception and keeps \"Don't\" as one word.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"deepSpeech", "Deepspeech"},
        {"half-orc", "Half-Orc"},
        {"don't stop", "Don't Stop"},
        {"HILL DWARF", "Hill Dwarf"},
        {"deep_speech.elf/orc", "Deep_Speech.Elf/Orc"},
        {"10th level", "10Th Level"},
        {"\xC3\xA9LAN vital", "\xC3\x89lan Vital"},
        {"  two  blanks ", "  Two  Blanks "},
        {"", ""},
    };
    for (const auto& [text, titled] : cases) {
        EXPECT_EQ(S::ToTitleCase(text), titled) << text;
    }
    EXPECT_EQ(S::ToTitleCase(std::nullopt), "");
}

TEST(StringExtensionsTest, CapitalizeUpperCasesOnlyTheFirstCharacterOfTheTextForm) {
    EXPECT_EQ(S::Capitalize("goblin"), "Goblin");
    EXPECT_EQ(S::Capitalize("mIXed case"), "MIXed case");
    EXPECT_EQ(S::Capitalize("x"), "X");
    EXPECT_EQ(S::Capitalize(""), "");
    EXPECT_EQ(S::Capitalize("\xC3\xA9lan"), "\xC3\x89lan");
    // The literal is split because b, a and d are hex digits and would otherwise be read as part
    // of the escape. The lone byte 80 is not a valid character and stays as it is.
    EXPECT_EQ(S::Capitalize("\x80"
                            "bad"),
              "\x80"
              "bad");
    // Values that are not strings are turned into text first, and then the first character is
    // raised.
    EXPECT_EQ(S::Capitalize(Condition::prone), "Prone");
    EXPECT_EQ(S::Capitalize(int32_t{-12}), "-12");
    EXPECT_EQ(S::Capitalize(std::optional<std::string>()), "");
    EXPECT_EQ(S::Capitalize(static_cast<const char*>(nullptr)), "");
}

TEST(StringExtensionsTest, LookupStringKeepsOnlyLowerCaseLettersAToZ) {
    // Lower-casing comes before filtering. The accented capital becomes a letter outside a to z
    // and is dropped, while the Kelvin sign becomes a plain k and is kept.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Cure Wounds", "curewounds"},
        {"Don't Stop 2", "dontstop"},
        {"\xC3\x89lan", "lan"},
        {"Half-Orc", "halforc"},
        {"ABC xyz", "abcxyz"},
        {"\xF0\x9F\x98\x80 \x80 ok", "ok"},
        // The Kelvin sign lower-cases into a plain k.
        {"\xE2\x84\xAA"
         "elvin",
         "kelvin"},
        {"", ""},
    };
    for (const auto& [text, lookup] : cases) {
        EXPECT_EQ(S::LookupString(text), lookup) << text;
    }
}

} // namespace
} // namespace talemoot
