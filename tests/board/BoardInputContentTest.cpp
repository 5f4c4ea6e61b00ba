/*
 * Checks the input part of the board's settings: the shipped board file must load without a
 * problem and name only models the shipped catalogue has, while a bad value costs one problem and
 * leaves the defaults standing.
 */
#include "board/BoardContent.h"
#include "board/ModelCatalogue.h"
#include "platform/ContentFolder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

TEST(BoardInputContentTest, TheShippedBoardNamesItsDragThresholdAndLooksFromTheCatalogue) {
    testing::TestEnvironment env;
    const BoardContent board = BoardContent::Load(platform::ContentFolder() / "board.json");
    EXPECT_TRUE(board.problems.empty());
    EXPECT_FLOAT_EQ(board.dragThreshold, 10);
    const ModelCatalogue catalogue = ModelCatalogue::Load(platform::ContentFolder() / "models.json");
    for (const std::string& model : {board.arrowMarker.model, board.compassModel, board.touchMarkerModel}) {
        EXPECT_TRUE(catalogue.Find(model)) << model;
    }
    EXPECT_GT(board.arrowMarker.priority, board.turnMarker.priority) << "drawn over the other markers";
}

TEST(BoardInputContentTest, ABadInputValueIsReportedAndKeepsItsDefault) {
    testing::TestEnvironment env;
    // Each text holds a single fault, so one problem is expected each time. Both 0 and 500 are
    // numbers, yet they are refused as out of range. The unrelated fields are checked too, because
    // one bad value must not disturb the others.
    for (const char* bad :
         {R"({"dragThreshold": 0})", R"({"dragThreshold": 500})", R"({"dragThreshold": "far"})",
          R"({"arrowMarker": {"model": "arrow marker"}})", R"({"compass": 3})"}) {
        const BoardContent read = BoardContent::Read(bad);
        EXPECT_EQ(read.problems.size(), 1u) << bad;
        EXPECT_FLOAT_EQ(read.dragThreshold, 10) << bad;
        EXPECT_TRUE(read.arrowMarker.model.empty()) << bad;
        EXPECT_TRUE(read.compassModel.empty()) << bad;
    }
}

} // namespace
} // namespace talemoot
