/*
 * Checks the widget tree through a canvas of fixed size: where Layout puts rectangles, how paths
 * name widgets, which names are refused, and when the activation callbacks run. Placement tests
 * set a placement, call Layout and then read GetRect. Activation tests change SetActive and call
 * Update before looking at the recorded events.
 */
#include "ui/Widget.h"

#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot::ui {
namespace {

class WidgetTest : public ::testing::Test {
protected:
    // The expected rectangles below are worked out from this size of 200 by 100.
    WidgetTest() { canvas.SetScreenSize(200, 100); }

    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
};

TEST_F(WidgetTest, AnchorsAndOffsetsPlaceTheRectangleInTheParent) {
    struct Case {
        const char* what;
        Placement placement;
        Rect expected;
    };
    // An edge is its anchor times the parent's size, plus its offset. For the inset right half,
    // left is 0.5 * 200 + 5 = 105 and right is 200 - 5 = 195, giving a width of 90. The optional
    // last number caps the width: a span from 10 to 190 capped at 60 leaves 120 over, half on each
    // side, so it starts at 70.
    const std::vector<Case> cases{
        {"fills by default", {}, {0, 0, 200, 100}},
        {"centred, fixed size", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-20, -10}, {20, 10}}, {80, 40, 40, 20}},
        {"top bar with side margins", {{0, 0}, {1, 0}, {10, 0}, {-10, 30}}, {10, 0, 180, 30}},
        {"bottom-right corner", {{1, 1}, {1, 1}, {-50, -20}, {0, 0}}, {150, 80, 50, 20}},
        {"right half inset", {{0.5f, 0}, {1, 1}, {5, 5}, {-5, -5}}, {105, 5, 90, 90}},
        {"wider span than its most, kept in the middle",
         {{0, 0}, {1, 0}, {10, 0}, {-10, 30}, 60},
         {70, 0, 60, 30}},
        {"a most wider than the span", {{0, 0}, {1, 0}, {10, 0}, {-10, 30}, 500}, {10, 0, 180, 30}},
        {"a most at the span's width", {{0, 0}, {1, 0}, {10, 0}, {-10, 30}, 180}, {10, 0, 180, 30}},
    };
    for (const Case& c : cases) {
        Widget& widget = canvas.AddChild(c.what);
        widget.placement = c.placement;
        canvas.Layout();
        EXPECT_EQ(widget.GetRect(), c.expected) << c.what;
        // Removed so that the next case starts again from a canvas without children.
        canvas.RemoveChild(widget);
    }
}

TEST_F(WidgetTest, AChildIsPlacedInItsParentsRectangleNotTheCanvas) {
    Widget& panel = canvas.AddChild("Panel");
    panel.placement = {{0.5f, 0.5f}, {0.5f, 0.5f}, {-20, -10}, {20, 10}};
    Widget& leftHalf = panel.AddChild("Left");
    leftHalf.placement = {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}};

    canvas.Layout();

    // The panel lies at 80, 40 and is 40 wide, so half of it is 20. Measured against the canvas it
    // would have been 100.
    EXPECT_EQ(leftHalf.GetRect(), (Rect{80, 40, 20, 20}));
}

TEST_F(WidgetTest, PathsAreUniqueAndStayTheSameWhenSiblingsComeAndGo) {
    Widget& list = canvas.AddChild("List");
    Widget& first = list.AddChild("Row");
    Widget& second = list.AddChild("Row");
    Widget& third = list.AddChild("Row");
    EXPECT_EQ(first.Path(), "Canvas/List/Row");
    EXPECT_EQ(second.Path(), "Canvas/List/Row#2");
    EXPECT_EQ(third.Path(), "Canvas/List/Row#3");

    // Numbers aren't closed up when a sibling goes, so a path held elsewhere keeps naming the same
    // widget. The next "Row" takes the freed name without a number, although it is now last in the
    // list.
    list.RemoveChild(first);
    EXPECT_EQ(second.Path(), "Canvas/List/Row#2");
    Widget& fourth = list.AddChild("Row");
    EXPECT_EQ(fourth.Path(), "Canvas/List/Row");

    for (const Widget* widget : {&second, &third, &fourth}) {
        EXPECT_EQ(canvas.Find(widget->Path()), widget) << widget->Path();
    }
    EXPECT_EQ(canvas.Find("Canvas"), &canvas);
    EXPECT_EQ(canvas.Find("Canvas/List/Row#4"), nullptr);
    // A path must match whole names from the root down: a longer name that merely begins with
    // "Canvas" finds nothing, nor does a path that leaves the root out.
    EXPECT_EQ(canvas.Find("CanvasX/List"), nullptr);
    EXPECT_EQ(canvas.Find("List/Row"), nullptr);
}

TEST_F(WidgetTest, NamesThatWouldBreakPathsAreRefused) {
    // The slash separates names in a path, so a name can't contain one. The refusal must also
    // leave no half-added child behind.
    EXPECT_THROW(canvas.AddChild("a/b"), std::invalid_argument);
    EXPECT_THROW(canvas.AddChild(""), std::invalid_argument);
    EXPECT_TRUE(canvas.Children().empty());
}

TEST_F(WidgetTest, FirstActivationRunsOnceAndBecomingVisibleRunsOnEachShowing) {
    Widget& panel = canvas.AddChild("Panel");
    // The view starts inactive, so the first Update has nothing to announce.
    Widget& view = panel.AddChild("View", false);
    std::vector<std::string> events;
    view.onFirstActivated.Add([&] { events.push_back("first"); });
    view.onBecameVisible.Add([&] { events.push_back("visible"); });

    canvas.Update();
    EXPECT_TRUE(events.empty());

    view.SetActive(true);
    canvas.Update();
    // The second Update without a change in between must add no event.
    canvas.Update();
    EXPECT_EQ(events, (std::vector<std::string>{"first", "visible"}));

    // Hiding an ancestor hides the view too; showing it again counts as becoming visible.
    panel.SetActive(false);
    canvas.Update();
    EXPECT_FALSE(view.IsActiveInHierarchy());
    panel.SetActive(true);
    canvas.Update();
    EXPECT_EQ(events, (std::vector<std::string>{"first", "visible", "visible"}));
}

} // namespace
} // namespace talemoot::ui
