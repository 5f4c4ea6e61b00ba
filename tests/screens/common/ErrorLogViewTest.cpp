/*
 * Errors enter through the static ErrorLogger::Log and come out in three places: the row labels on
 * the canvas, the view's full text and the logger's unread count. The full text grows whether or
 * not the view is showing, while rows are added during a showing or caught up when one begins.
 * Showing the view also scrolls to the newest row and marks the errors read. The expected times
 * depend on the environment's clock and on the fixture's UTC zone.
 */
#include "screens/common/ErrorLogView.h"

#include "support/PhoneCanvas.h"
#include "support/ScopedTimeZone.h"
#include "support/TestEnvironment.h"
#include "sync/ErrorLogger.h"
#include "ui/ScrollView.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

constexpr const char* rowsPath = "Canvas/ErrorLogView/Errors/Viewport/Content";

// The environment's error log drawn on a phone-sized canvas, in UTC.
class ErrorLogViewTest : public ::testing::Test, protected testing::PhoneCanvas {
protected:
    ErrorLogViewTest() { env.errorLogView.AttachView(canvas); }

    const ui::Widget& Rows() { return *canvas.Find(rowsPath); }
    std::string RowText(std::size_t index) {
        // A missing row makes at() throw and a row of another type makes the cast throw, so either
        // fails the test instead of reading a wrong object.
        return dynamic_cast<const ui::Label&>(*Rows().Children().at(index)).Text();
    }
    ui::ScrollView& List() {
        return dynamic_cast<ui::ScrollView&>(*canvas.Find("Canvas/ErrorLogView/Errors"));
    }

    // Declared before env, so the zone is in force while the environment is built and until it is
    // gone.
    testing::ScopedTimeZone utc{"UTC"};
    testing::TestEnvironment env;
};

TEST_F(ErrorLogViewTest, RowsShowTheTimeAndTheCutErrorWhileTheFullTextKeepsItWhole) {
    // One character past the row's limit of 3000: the row drops the last one and adds dots, while
    // the full text keeps all 3001.
    const std::string longError(3001, 'x');
    ErrorLogger::Log("could not find spell by name: Wish", false);
    ErrorLogger::Log(longError, false);
    env.errorLogView.SetActive(true);

    ASSERT_EQ(Rows().Children().size(), 2u);
    EXPECT_EQ(RowText(0), "2026-12-26 12:00:00: could not find spell by name: Wish");
    EXPECT_EQ(RowText(1), "2026-12-26 12:00:00: " + longError.substr(0, 3000) + "...");
    EXPECT_EQ(env.errorLogView.FullText(), "2026-12-26 12:00:00: could not find spell by name: Wish\n"
                                           "2026-12-26 12:00:00: " +
                                               longError + "\n");
}

// A long first load may report thousands of errors: the hidden list lays out none of them, and
// takes them all when it shows, a shown one each as it comes.
TEST_F(ErrorLogViewTest, AHiddenListHoldsNoRowsUntilItShowsThenTakesEachAsItComes) {
    for (int i = 0; i < 3000; ++i) {
        ErrorLogger::Log("Effect " + std::to_string(i) + " already exists, replacing!", false);
    }
    canvas.Update();
    EXPECT_TRUE(Rows().Children().empty());

    env.errorLogView.SetActive(true);
    canvas.Update();
    ASSERT_EQ(Rows().Children().size(), 3000u);
    EXPECT_EQ(RowText(2999), "2026-12-26 12:00:00: Effect 2999 already exists, replacing!");
    ErrorLogger::Log("one more", false);
    // There is no canvas update in between: with the view showing, the row is added during the Log
    // call itself.
    ASSERT_EQ(Rows().Children().size(), 3001u);
    EXPECT_EQ(RowText(3000), "2026-12-26 12:00:00: one more");

    env.errorLogView.SetActive(false);
    ErrorLogger::Log("while hidden", false);
    // Hiding keeps the rows already built, and the new error waits. Showing again then adds just
    // that one, at index 3001.
    EXPECT_EQ(Rows().Children().size(), 3001u);
    env.errorLogView.SetActive(true);
    EXPECT_EQ(RowText(3001), "2026-12-26 12:00:00: while hidden");
}

TEST_F(ErrorLogViewTest, WithoutARowTemplateErrorsStillGatherInTheFullText) {
    env.errorLogView.hasRowTemplate = false;
    ErrorLogger::Log("first", false);
    ErrorLogger::Log("second", false);
    EXPECT_TRUE(Rows().Children().empty());
    EXPECT_TRUE(env.errorLogView.Rows().empty());
    // Each error adds its own line, closed by a newline, even when no row can be made for it.
    EXPECT_EQ(env.errorLogView.FullText(), "2026-12-26 12:00:00: first\n2026-12-26 12:00:00: second\n");
}

TEST_F(ErrorLogViewTest, EachShowingScrollsToTheNewestRowAndMarksEverythingRead) {
    for (int i = 0; i < 40; ++i) {
        ErrorLogger::Log("error " + std::to_string(i), false);
    }
    canvas.Update();
    EXPECT_FALSE(canvas.Find("Canvas/ErrorLogView")->IsActiveInHierarchy()); // hidden at start
    EXPECT_EQ(env.errorLogger.UnreadCount(), 40);

    // The second round shows that this is not a one-time effect: the list is put back to the top
    // and an error is logged while hidden, so the next showing has to scroll and clear the count
    // again.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        List().SetVerticalPosition(0);
        env.errorLogView.SetActive(true);
        canvas.Update();
        EXPECT_EQ(env.errorLogger.UnreadCount(), 0);
        const ui::Rect viewport = List().Viewport().GetRect();
        const ui::Rect newest = Rows().Children().back()->GetRect();
        // The rows must overflow the viewport, or the newest one would be in view without any
        // scrolling.
        EXPECT_GT(Rows().GetRect().height, viewport.height);
        EXPECT_NEAR(newest.yMax(), viewport.yMax(), 0.01f);
        EXPECT_FALSE(env.menuButton.errorNotification.IsActive());

        env.errorLogView.SetActive(false);
        ErrorLogger::Log("later", false);
        EXPECT_EQ(env.errorLogger.UnreadCount(), 1);
    }
}

} // namespace
} // namespace talemoot
