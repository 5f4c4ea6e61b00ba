/*
 * Checks a scroll view whose content takes its height from the rows inside it. Rows are added to
 * the content, Layout sizes it, and scrolling shifts it against a fixed viewport. Positions show
 * in rectangles only after the next Layout.
 */
#include "ui/ScrollView.h"

#include "ui/Canvas.h"
#include "ui/Label.h"
#include "ui/MonospaceTextMetrics.h"

#include <gtest/gtest.h>

namespace talemoot::ui {
namespace {

class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        canvas.SetScreenSize(100, 200);
        // Stretched across the canvas, with its top at y 20 and its bottom at y 80.
        view.placement = {{0, 0}, {1, 0}, {0, 20}, {0, 80}};
        view.Content().SetLayoutGroup<VerticalLayoutGroup>().childForceExpandWidth = true;
    }

    Label& AddRow(const char* text) {
        Label& row = view.Content().AddChild<Label>("Row");
        row.fontSize = 10;
        row.SetText(text);
        return row;
    }

    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    ScrollView& view = canvas.AddChild<ScrollView>("Chat");
};

TEST_F(ScrollViewTest, TheContentGrowsWithItsRowsAndScrollsToTheBottom) {
    // A viewport of 100 x 60 and five rows of 12.
    Label* rows[5];
    // A reference to the pointer, so the assignment fills the array itself.
    for (Label*& row : rows) {
        row = &AddRow("line");
    }
    canvas.Layout();
    EXPECT_EQ(view.Viewport().GetRect(), (Rect{0, 20, 100, 60}));
    EXPECT_EQ(view.Content().GetRect(), (Rect{0, 20, 100, 60}));

    Label& last = AddRow("the newest line");
    canvas.Layout();
    EXPECT_EQ(view.Content().GetRect(), (Rect{0, 20, 100, 72}));
    // A new row alone doesn't scroll: the extra 12 hang below the viewport.
    EXPECT_EQ(rows[0]->GetRect().y, 20);

    view.ScrollToBottom();
    canvas.Layout();
    // The content rises by the overflow, 72 - 60 = 12, from y 20 to 8.
    EXPECT_EQ(view.Content().GetRect(), (Rect{0, 8, 100, 72}));
    EXPECT_EQ(rows[0]->GetRect().y, 8);
    EXPECT_EQ(last.GetRect().yMax(), view.Viewport().GetRect().yMax());
    // Siblings share the name "Row", so the path tells them apart by number, here the sixth.
    EXPECT_EQ(last.Path(), "Canvas/Chat/Viewport/Content/Row#6");
}

TEST_F(ScrollViewTest, ShortContentStaysAtTheTopAndThePositionIsClamped) {
    Label& row = AddRow("only");
    // With 12 of content in 60 there is nothing to scroll, so the row stays at the top.
    view.ScrollToBottom();
    canvas.Layout();
    EXPECT_EQ(row.GetRect(), (Rect{0, 20, 100, 12}));

    view.SetVerticalPosition(3);
    EXPECT_EQ(view.VerticalPosition(), 1);
    view.SetVerticalPosition(-1);
    EXPECT_EQ(view.VerticalPosition(), 0);
}

} // namespace
} // namespace talemoot::ui
