/*
 * Writes lists of colours into a record, compares the stored text and reads them back, with the
 * environment's reports showing whether something did not read.
 */
#include "engine/Color.h"
#include "support/TestEnvironment.h"
#include "sync/ChangeData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using engine::Color;
using Colors = std::vector<Color>;

class ChangeDataColorsTest : public ::testing::Test {
protected:
    testing::TestEnvironment env;
};

TEST_F(ChangeDataColorsTest, ColoursAreJoinedBySemicolonsAndNoneIsTheEmptyList) {
    ChangeData record;
    const Colors colors{{1, 0.5f, 0, 1}, {0, 0, 0.25f, 0.5f}};
    record.Set("colors", colors);
    EXPECT_EQ(record.Get("colors"), "1,0.5,0,1;0,0,0.25,0.5");
    EXPECT_EQ(record.GetColors("colors"), colors);

    // Empty and missing stay apart: "none" reads as an empty list, a missing key as nullopt.
    record.Set("colors", Colors{});
    EXPECT_EQ(record.Get("colors"), "none");
    EXPECT_EQ(record.GetColors("colors"), Colors{});
    EXPECT_EQ(record.GetColors("absent"), std::nullopt);
    EXPECT_TRUE(env.Reports().empty());
}

TEST_F(ChangeDataColorsTest, AColourThatDoesNotReadStillGivesAColour) {
    ChangeData record;
    // The list keeps its length: "red" turns into white at its own place and costs one report.
    record.Set("colors", "0,1,0,1;red");
    EXPECT_EQ(record.GetColors("colors"), (Colors{{0, 1, 0, 1}, Color::White()}));
    EXPECT_EQ(env.Reports().size(), 1u);
}

} // namespace
} // namespace talemoot
