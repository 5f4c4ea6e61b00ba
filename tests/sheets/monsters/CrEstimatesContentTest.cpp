/*
 * Checks the reading of the challenge rating table in two ways. One test loads the shipped JSON
 * file from disk and compares its ratings with the full expected list. The other passes short JSON
 * texts to Read, each with one mistake, and compares the reported problem and the number of rows
 * kept. Load and Read both give back the rows together with a list of problems, so a bad row shows
 * up in that list and not as an exception.
 */
#include "sheets/monsters/CrEstimatesContent.h"

#include "platform/ContentFolder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

TEST(CrEstimatesContentTest, TheGamesTableHasEveryRatingInOrderAndNoFallingAverage) {
    testing::TestEnvironment env;
    const CrEstimatesContent content =
        CrEstimatesContent::Load(platform::ContentFolder() / "cr_estimates.json");
    // GoogleTest evaluates the streamed message just when the check fails, so front() is not
    // reached on an empty list.
    EXPECT_TRUE(content.problems.empty()) << content.problems.front();
    // Each of these fractions is a power of two and so exact in a float, which lets the vectors be
    // compared with == below.
    std::vector<float> ratings{0, 0.125f, 0.25f, 0.5f};
    for (int rating = 1; rating <= 30; ++rating) {
        ratings.push_back(static_cast<float>(rating));
    }
    std::vector<float> read;
    for (const auto& row : content.estimates) {
        read.push_back(row.cr);
    }
    EXPECT_EQ(read, ratings);
}

TEST(CrEstimatesContentTest, BadRowsAreReportedAndLeftOut) {
    testing::TestEnvironment env;
    // A valid first row, placed before a faulty second one so that the rules comparing
    // neighbouring rows have something to compare with.
    const std::string good = R"({"cr": 1, "hp": 30, "ac": 13, "averageAbiltyScores": 11, "numAbilities": 3})";
    const std::vector<std::tuple<std::string, std::string, std::size_t>> cases{
        {"[]", "cr_estimates.json: no \"estimates\" list", 0},
        {R"({"estimates": [7]})", "cr_estimates.json: row 1 is not an object", 0},
        {R"({"estimates": [{"cr": 1, "hp": 30, "ac": 13, "averageAbiltyScores": 11}]})",
         "cr_estimates.json: row 1: \"numAbilities\" is not a number of 0 or more", 0},
        {R"({"estimates": [)" + good + R"(, {"cr": 1, "hp": 40, "ac": 13, "averageAbiltyScores": 11,
             "numAbilities": 3}]})",
         "cr_estimates.json: row 2: \"cr\" 1 does not rise above 1", 1},
        {R"({"estimates": [)" + good + R"(, {"cr": 2, "hp": 40, "ac": 12, "averageAbiltyScores": 11,
             "numAbilities": 3}]})",
         "cr_estimates.json: row 2: \"ac\" falls below the row before", 1},
        {R"({"estimates": [{"cr": -1, "hp": 3, "ac": 10, "averageAbiltyScores": 8, "numAbilities": 1}]})",
         "cr_estimates.json: row 1: \"cr\" is not a number of 0 or more", 0},
    };
    for (const auto& [text, problem, rows] : cases) {
        const CrEstimatesContent content = CrEstimatesContent::Read(text);
        // Comparing the whole list also fails the case if one mistake is reported twice.
        EXPECT_EQ(content.problems, std::vector<std::string>{problem}) << text;
        EXPECT_EQ(content.estimates.size(), rows) << text;
    }
}

} // namespace
} // namespace talemoot
