/*
 * Checks that a canvas layout pass turns a widget tree into the expected rectangles. The tests set
 * groups, anchors, size hints or fitters on the fixture's panel or below it, call Layout, and then
 * compare rectangles, wrapped lines and preferred sizes. Several of them change a setting
 * afterwards and lay the same widgets out again. Rectangles are x, y, width and height with y
 * growing downward, and they are compared exactly, so a new case needs numbers that a float can
 * hold.
 */
#include "ui/Canvas.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/MonospaceTextMetrics.h"

#include <gtest/gtest.h>
#include <vector>

namespace talemoot::ui {
namespace {

// Metrics: a character is half the font size wide, a line 1.2 font sizes high.
class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() {
        canvas.SetScreenSize(300, 400);
        // Both anchors sit at the top left corner, so the offsets alone make the box: 200 x 300 at
        // the origin, whatever the screen size. Expected rectangles of children therefore need no
        // shift for the panel's own position.
        panel.placement = {{0, 0}, {0, 0}, {0, 0}, {200, 300}};
    }

    // The width and height are only preferred sizes: a group may stretch the child, and a child
    // that ignores the layout is placed by its anchors instead.
    Widget& Child(Widget& parent, const char* name, float width, float height, bool shown = true) {
        Widget& child = parent.AddChild(name, shown);
        child.sizeHints.preferredWidth = width;
        child.sizeHints.preferredHeight = height;
        return child;
    }

    std::vector<Rect> Rects(const std::vector<Widget*>& widgets) const {
        std::vector<Rect> rects;
        for (const Widget* widget : widgets) {
            rects.push_back(widget->GetRect());
        }
        return rects;
    }

    // Members are initialised in the order declared: the canvas takes the metrics and the panel
    // comes from the canvas, so these three must keep this order.
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    Widget& panel = canvas.AddChild("Panel");
};

TEST_F(LayoutTest, AVerticalGroupStacksActiveChildrenWithPaddingAndSpacing) {
    auto& group = panel.SetLayoutGroup<VerticalLayoutGroup>();
    // The first and third numbers pad the width, the second pads the top and the fourth the
    // bottom, as the sums for the preferred sizes below show.
    group.padding = {10, 20, 10, 5};
    group.spacing = 4;
    Widget& a = Child(panel, "A", 50, 30);
    Widget& b = Child(panel, "B", 80, 40);
    Child(panel, "Hidden", 70, 70, false);
    Widget& c = Child(panel, "C", 60, 20);
    // One that keeps to its anchors, a button in the right-hand corner, and takes no room.
    Widget& corner = Child(panel, "Corner", 150, 150);
    corner.placement = {{1, 0}, {1, 0}, {-40, 5}, {-5, 25}};
    corner.placement.ignoreLayout = true;

    canvas.Layout();

    // Each y is the previous y plus that child's height and the gap: 20 + 30 + 4 = 54, then 54 +
    // 40 + 4 = 98. The hidden child adds neither its height nor a gap.
    EXPECT_EQ(Rects({&a, &b, &c}), (std::vector<Rect>{{10, 20, 50, 30}, {10, 54, 80, 40}, {10, 98, 60, 20}}));
    // Anchored to the panel's right edge at x 200, the offsets -40 and -5 span x 160 to 195; its
    // preferred 150 x 150 plays no part.
    EXPECT_EQ(corner.GetRect(), (Rect{160, 5, 35, 20}));
    // Counting the corner would give 170 here, since its preferred width of 150 exceeds B's 80.
    EXPECT_EQ(panel.PreferredWidth(), 10 + 80 + 10);
    EXPECT_EQ(panel.PreferredHeight(200), 20 + 30 + 4 + 40 + 4 + 20 + 5);
}

TEST_F(LayoutTest, VerticalAlignmentAndForceExpand) {
    struct Case {
        const char* what;
        Alignment alignment;
        bool expandWidth;
        bool expandHeight;
        // Spare height is 275 - 98 = 177. Centring starts the block at 20 + 88.5 = 108.5 and
        // bottom alignment at 20 + 177 = 197. Shared out, it adds 59 to each child, so 30, 40 and
        // 20 become 89, 99 and 79. Across, a centred child 50 wide starts at 10 + (180 - 50) / 2 =
        // 75.
        std::vector<Rect> expected;
    };
    // Inner room 180 x 275; the children need 98 of its height.
    const std::vector<Case> cases{
        {"centred block",
         Alignment::middleCenter,
         false,
         false,
         {{75, 108.5f, 50, 30}, {60, 142.5f, 80, 40}, {70, 186.5f, 60, 20}}},
        {"bottom right",
         Alignment::lowerRight,
         false,
         false,
         {{140, 197, 50, 30}, {110, 231, 80, 40}, {130, 275, 60, 20}}},
        {"full width",
         Alignment::upperLeft,
         true,
         false,
         {{10, 20, 180, 30}, {10, 54, 180, 40}, {10, 98, 180, 20}}},
        {"free height shared out",
         Alignment::middleCenter,
         false,
         true,
         {{75, 20, 50, 89}, {60, 113, 80, 99}, {70, 216, 60, 79}}},
    };
    for (const Case& c : cases) {
        // Every group setting used here is assigned anew in each round, so a case doesn't depend
        // on the one before it.
        auto& group = panel.SetLayoutGroup<VerticalLayoutGroup>();
        group.padding = {10, 20, 10, 5};
        group.spacing = 4;
        group.childAlignment = c.alignment;
        group.childForceExpandWidth = c.expandWidth;
        group.childForceExpandHeight = c.expandHeight;
        Widget& a = Child(panel, "A", 50, 30);
        Widget& b = Child(panel, "B", 80, 40);
        Widget& d = Child(panel, "C", 60, 20);

        canvas.Layout();

        EXPECT_EQ(Rects({&a, &b, &d}), c.expected) << c.what;
        // The panel lives through all the cases, so children left behind would be stacked with
        // those of the next one.
        for (Widget* child : {&a, &b, &d}) {
            panel.RemoveChild(*child);
        }
    }
}

TEST_F(LayoutTest, AHorizontalGroupRowsChildrenAndKeepsThemAtLeastTheirMinimum) {
    auto& group = panel.SetLayoutGroup<HorizontalLayoutGroup>();
    group.padding = {5, 5, 5, 5};
    group.spacing = 10;
    group.childAlignment = Alignment::lowerLeft;
    Widget& a = Child(panel, "A", 40, 30);
    Widget& b = Child(panel, "B", 20, 50);
    b.sizeHints.minWidth = 60;

    canvas.Layout();

    // B takes its minimum of 60 over its preferred 20. Lower alignment puts both bottoms at 300 -
    // 5 = 295, hence y 265 and 245.
    EXPECT_EQ(Rects({&a, &b}), (std::vector<Rect>{{5, 265, 40, 30}, {55, 245, 60, 50}}));
    EXPECT_EQ(panel.PreferredWidth(), 5 + 40 + 10 + 60 + 5);

    // The spare width is 190 - (40 + 10 + 60) = 80, split evenly on top of what each child already
    // has, so B grows from its minimum: 60 + 40 = 100. It starts at 5 + 80 + 10 = 95.
    group.childForceExpandWidth = true;
    group.childForceExpandHeight = true;
    canvas.Layout();
    // 190 of inner width, 100 taken by the children and the gap: 40 more for each.
    EXPECT_EQ(Rects({&a, &b}), (std::vector<Rect>{{5, 5, 80, 290}, {95, 5, 100, 290}}));
}

TEST_F(LayoutTest, AFooterLiesAlongTheBottomAndWhatIsAboveItNeverRunsUnderIt) {
    panel.SetLayoutGroup<FooterLayoutGroup>();
    Widget& log = Child(panel, "Log", 50, 150);
    Widget& footer = Child(panel, "Footer", 80, 60);
    canvas.Layout();
    // The last child keeps its preferred height of 60 at the bottom and the log gets the other
    // 240, although it prefers 150. Both take the full width.
    EXPECT_EQ(Rects({&log, &footer}), (std::vector<Rect>{{0, 0, 200, 240}, {0, 240, 200, 60}}));
    EXPECT_EQ(panel.PreferredHeight(200), 150 + 60);

    // The footer grows in the same pass that lays out what is above it.
    footer.sizeHints.preferredHeight = 100;
    canvas.Layout();
    EXPECT_EQ(Rects({&log, &footer}), (std::vector<Rect>{{0, 0, 200, 200}, {0, 200, 200, 100}}));

    // Hidden, it leaves all the room to the rest, which stays above it and does not become a footer.
    footer.SetActive(false);
    canvas.Layout();
    EXPECT_EQ(log.GetRect(), (Rect{0, 0, 200, 300}));
}

TEST_F(LayoutTest, ContentSizeFittingGrowsALabelToItsWrappedText) {
    Label& label = panel.AddChild<Label>("Label");
    label.fontSize = 10;
    label.SetText("alpha beta gamma delta epsilon");
    label.placement = {{0, 0}, {0, 0}, {0, 0}, {100, 0}};
    label.fitter.verticalFit = FitMode::preferredSize;

    canvas.Layout();

    // 20 characters fit in 100.
    EXPECT_EQ(label.Lines(), (std::vector<std::string>{"alpha beta gamma", "delta epsilon"}));
    EXPECT_EQ(label.GetRect(), (Rect{0, 0, 100, 24}));

    // With the width fitted as well, the text is measured unwrapped: 30 characters give 150, and
    // the height falls back to one line. The earlier width of 100 no longer limits it.
    label.fitter.horizontalFit = FitMode::preferredSize;
    canvas.Layout();
    EXPECT_EQ(label.Lines(), (std::vector<std::string>{"alpha beta gamma delta epsilon"}));
    EXPECT_EQ(label.GetRect(), (Rect{0, 0, 150, 12}));
}

TEST_F(LayoutTest, AFittedGroupGrowsToWrappedLabelsInside) {
    panel.placement = {{0, 0}, {0, 0}, {0, 0}, {60, 0}};
    panel.fitter.verticalFit = FitMode::preferredSize;
    auto& group = panel.SetLayoutGroup<VerticalLayoutGroup>();
    // The labels get the panel's width of 60 this way, and their heights depend on it: "one two
    // three" needs 65 and so wraps.
    group.childForceExpandWidth = true;
    group.spacing = 2;
    Label& title = panel.AddChild<Label>("Title");
    title.fontSize = 10;
    title.SetText("one two three");
    Label& body = panel.AddChild<Label>("Body");
    body.fontSize = 10;
    body.SetText("four");

    canvas.Layout();

    // 12 characters fit in 60: "one two" and "three", then one line.
    EXPECT_EQ(title.GetRect(), (Rect{0, 0, 60, 24}));
    EXPECT_EQ(body.GetRect(), (Rect{0, 26, 60, 12}));
    // The panel starts with no height and ends at 24 + 2 + 12 = 38, so the wrapped heights must be
    // known before the panel is fitted.
    EXPECT_EQ(panel.GetRect(), (Rect{0, 0, 60, 38}));
}

} // namespace
} // namespace talemoot::ui
