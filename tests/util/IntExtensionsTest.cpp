/*
 * Checks Times, which calls an action with each index, and Ordinal, which writes a number with its
 * English suffix.
 */
#include "util/IntExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace talemoot {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(IntExtensionsTest, TimesRunsTheActionWithEachIndexInOrder) {
    std::vector<int32_t> seen;
    IntExtensions::Times(3, [&](int32_t i) { seen.push_back(i); });
    EXPECT_THAT(seen, ElementsAre(0, 1, 2));
    seen.clear();
    IntExtensions::Times(0, [&](int32_t i) { seen.push_back(i); });
    // A count of zero or less runs nothing.
    IntExtensions::Times(-1, [&](int32_t i) { seen.push_back(i); });
    EXPECT_THAT(seen, IsEmpty());
}

TEST(IntExtensionsTest, OrdinalAddsTheEnglishSuffix) {
    // The last digit picks the suffix, except that endings 11 to 13 take "th": 21 gives "21st" but
    // 111 gives "111th". Zero and negative numbers stay bare.
    const std::pair<int32_t, std::string_view> cases[] = {
        {1, "1st"},     {2, "2nd"},       {3, "3rd"},   {4, "4th"},   {11, "11th"},   {12, "12th"},
        {13, "13th"},   {21, "21st"},     {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111th"},
        {112, "112th"}, {1000, "1000th"}, {0, "0"},     {-3, "-3"},   {-21, "-21"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(IntExtensions::Ordinal(number), text) << number;
    }
}

} // namespace
} // namespace talemoot
