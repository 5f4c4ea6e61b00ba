#include "util/StringExtensions.h"

#include "util/Units.h"
#include "util/Utf16.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace talemoot {
namespace {

namespace S = StringExtensions;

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
    const std::string names = Repeat(eAcute, 128);
    EXPECT_EQ(S::TruncateName(names), names);
    EXPECT_EQ(S::TruncateName(names + eAcute), names + "...");
    EXPECT_EQ(S::Truncate("abcdef", 3, "~"), "abc~");
    EXPECT_EQ(S::Truncate("abc", 3, "~"), "abc");
}

TEST(StringExtensionsTest, TruncateLeavesOutAPairThatStraddlesTheCut) {
    const std::string grin = "\xF0\x9F\x98\x80";
    const std::string head = Repeat("a", 127);
    EXPECT_EQ(S::TruncateName(head + grin), head + "...");
    EXPECT_EQ(S::TruncateName(head + "a" + grin), head + "a...");
}

TEST(StringExtensionsTest, TruncateChecksTheLimitOnlyForPresentText) {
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

} // namespace
} // namespace talemoot
