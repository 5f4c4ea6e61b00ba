/*
 * Holds the layout pass to reusing earlier work: after a change it must end with the same geometry
 * as a full first layout, while measuring just the texts affected. Screen builds the tree,
 * CountingTextMetrics records what is measured, and Geometry() turns the result into comparable
 * text. Update() lays out, and TakeDrawChanges() hands over what changed for the renderer and
 * starts a new record.
 */
#include "support/CountingTextMetrics.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::ui {
namespace {

constexpr const char* bodyText = "alpha beta gamma delta epsilon zeta eta theta iota kappa";

// A form panel over a scrolled list, as screens build them: wrapped and fitted texts, a field, a row
// of buttons in a layout group, a scroll view of rows.
struct Screen {
    explicit Screen(const TextMetrics& metrics)
        : canvas{metrics} {
        canvas.SetScreenSize(300, 400);
        // The anchors meet at the middle, so the panel is 240 wide whatever the screen's width,
        // from x = 30 to 270 on 300. Its top is at 0.1 * 400 = 40 and its height comes from the
        // fitter.
        panel.placement = {{0.5f, 0.1f}, {0.5f, 0.1f}, {-120, 0}, {120, 0}};
        panel.fitter.verticalFit = FitMode::preferredSize;
        auto& column = panel.SetLayoutGroup<VerticalLayoutGroup>();
        column.padding = {10, 10, 10, 10};
        column.spacing = 6;
        column.childForceExpandWidth = true;
        title.fontSize = 20;
        title.SetText("A title");
        body.fontSize = 10;
        body.SetText(bodyText);
        name.placeholder = "Your name";
        name.sizeHints.minHeight = 30;
        auto& buttons = row.SetLayoutGroup<HorizontalLayoutGroup>();
        buttons.spacing = 4;
        buttons.childForceExpandWidth = true;
        ok.GetLabel().SetText("OK");
        cancel.GetLabel().SetText("Cancel");
        note.SetText("small print");

        // Spans the screen's width from 60% of its height to the bottom, so unlike the panel it
        // narrows with the screen.
        list.placement = {{0, 0.6f}, {1, 1}, {0, 0}, {0, 0}};
        list.Content().SetLayoutGroup<VerticalLayoutGroup>().childForceExpandWidth = true;
        for (int i = 0; i < 8; ++i) {
            AddRow("row " + std::to_string(i));
        }
    }

    // Also used on a finished screen. The rows share one name, so the geometry tells them apart by
    // order and text.
    Label& AddRow(const std::string& text) {
        auto& added = list.Content().AddChild<Label>("Row");
        added.fontSize = 10;
        added.SetText(text);
        return added;
    }

    // Every widget's path, rectangle and lines, in tree order.
    std::vector<std::string> Geometry() const {
        std::vector<std::string> geometry;
        Describe(canvas, geometry);
        return geometry;
    }
    // Writes a parent before its children, so a moved, missing or reordered widget changes the
    // list. Lines are included because a text may wrap otherwise inside an unchanged rectangle.
    // std::to_string gives six decimals, so smaller differences do not show.
    static void Describe(const Widget& widget, std::vector<std::string>& into) {
        const Rect& r = widget.GetRect();
        std::string line = widget.Path() + " " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                           std::to_string(r.width) + "x" + std::to_string(r.height);
        if (const auto* label = dynamic_cast<const Label*>(&widget)) {
            for (const std::string& text : label->Lines()) {
                line += " [" + text + "]";
            }
        }
        into.push_back(line);
        for (const auto& child : widget.Children()) {
            Describe(*child, into);
        }
    }

    // Comes first because the references below are initialised from it in order; the constructor
    // body then configures widgets that already exist.
    Canvas canvas;
    Image& panel = canvas.AddChild<Image>("Panel");
    Label& title = panel.AddChild<Label>("Title");
    Label& body = panel.AddChild<Label>("Body");
    TextField& name = panel.AddChild<TextField>("Name");
    Widget& row = panel.AddChild("Row");
    Button& ok = row.AddChild<Button>("OK");
    Button& cancel = row.AddChild<Button>("Cancel");
    Label& note = panel.AddChild<Label>("Note");
    ScrollView& list = canvas.AddChild<ScrollView>("List");
};

TEST(LayoutPassTest, AFrameWhereNothingChangedMeasuresNothingAndReportsNothing) {
    testing::CountingTextMetrics metrics;
    Screen screen{metrics};
    screen.canvas.Update();
    // Shows that the counter works; the zero below would otherwise mean nothing.
    EXPECT_GT(metrics.Measurements(), 0U);
    // Taking the first layout's changes leaves the later take with just the idle frames.
    EXPECT_TRUE(screen.canvas.TakeDrawChanges().widgetsChanged);
    const auto geometry = screen.Geometry();

    metrics.Forget();
    for (int frame = 0; frame < 3; ++frame) {
        screen.canvas.Update();
    }
    EXPECT_EQ(metrics.Measurements(), 0U);
    const DrawChanges idle = screen.canvas.TakeDrawChanges();
    EXPECT_FALSE(idle.widgetsChanged);
    EXPECT_TRUE(idle.changed.empty());
    EXPECT_EQ(screen.Geometry(), geometry);
}

// Each change, made after a first layout, gives the geometry of a screen built with the change from
// the start, and measures nothing but the texts it names.
TEST(LayoutPassTest, AChangeIsLaidOutAsIfBuiltSoAndMeasuresOnlyTheTextsItTouches) {
    struct Case {
        const char* what;
        std::function<void(Screen&)> change;
        // Every measured text is part of one of these.
        std::vector<std::string> measurable;
    };
    // One text holding the rows, so a measured "row 3" or "row" is found in it.
    const std::string rows = "row 0 row 1 row 2 row 3 row 4 row 5 row 6 row 7";
    // An empty list means the change must measure nothing. Moving the panel, widening the spacing
    // or adding height leaves text widths alone, so known line breaks still hold. A narrower panel
    // reaches the texts inside it, while a narrower screen reaches just the rows: the panel keeps
    // its fixed 240, and the list stretches with the screen.
    const std::vector<Case> cases{
        {"a longer body text",
         [](Screen& s) { s.body.SetText(std::string(bodyText) + " lambda mu nu xi omicron pi rho"); },
         {std::string(bodyText) + " lambda mu nu xi omicron pi rho"}},
        {"the title's font size", [](Screen& s) { s.title.fontSize = 28; }, {"A title"}},
        {"the panel moved down",
         [](Screen& s) { s.panel.placement.anchorMin.y = s.panel.placement.anchorMax.y = 0.2f; },
         {}},
        {"a narrower panel",
         [](Screen& s) { s.panel.placement.offsetMin.x = -90, s.panel.placement.offsetMax.x = 90; },
         {"A title", bodyText, "Your name", "OK", "Cancel", "small print"}},
        {"the field hidden", [](Screen& s) { s.name.SetActive(false); }, {}},
        {"wider spacing", [](Screen& s) { s.panel.GetLayoutGroup()->spacing = 12; }, {}},
        {"a taller field", [](Screen& s) { s.name.sizeHints.preferredHeight = 50; }, {}},
        {"a fitted row", [](Screen& s) { s.row.fitter.horizontalFit = FitMode::preferredSize; }, {}},
        {"a row added", [](Screen& s) { s.AddRow("row 8 is new"); }, {"row 8 is new"}},
        {"a row removed",
         [](Screen& s) { s.list.Content().RemoveChild(*s.list.Content().Children()[3]); },
         {}},
        {"scrolled to the bottom", [](Screen& s) { s.list.SetVerticalPosition(1); }, {}},
        {"a taller screen", [](Screen& s) { s.canvas.SetScreenSize(300, 500); }, {}},
        {"a narrower screen", [](Screen& s) { s.canvas.SetScreenSize(260, 400); }, {rows}},
        {"a new placeholder", [](Screen& s) { s.name.placeholder = "Your full name"; }, {"Your full name"}},
        {"a button's new label", [](Screen& s) { s.ok.GetLabel().SetText("Fine"); }, {"Fine"}},
        {"wrapping off", [](Screen& s) { s.body.wrap = false; }, {bodyText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::CountingTextMetrics metrics;
        Screen changed{metrics};
        changed.canvas.Update();
        // Drops the first layout's measurements, leaving those the change causes.
        metrics.Forget();
        c.change(changed);
        changed.canvas.Update();

        testing::CountingTextMetrics freshMetrics;
        Screen fresh{freshMetrics};
        // The same change, made before any layout, gives the expected geometry with nothing to
        // reuse.
        c.change(fresh);
        fresh.canvas.Update();
        EXPECT_EQ(changed.Geometry(), fresh.Geometry());

        if (c.measurable.empty()) {
            EXPECT_EQ(metrics.Measurements(), 0U);
        }
        for (const std::string& measured : metrics.widths) {
            bool inside = false;
            for (const std::string& text : c.measurable) {
                // A substring is enough, as breaking lines may measure words or parts of a line.
                inside = inside || text.find(measured) != std::string::npos;
            }
            EXPECT_TRUE(inside) << "measured: " << measured;
        }
    }
}

TEST(LayoutPassTest, TheRendererHearsOfTheWidgetsThatChanged) {
    testing::CountingTextMetrics metrics;
    Screen screen{metrics};
    screen.canvas.Update();
    (void)screen.canvas.TakeDrawChanges();

    screen.panel.color = engine::Color{0.2f, 0.3f, 0.4f, 1};
    screen.canvas.Update();
    DrawChanges changes = screen.canvas.TakeDrawChanges();
    EXPECT_FALSE(changes.widgetsChanged);
    // A colour moves nothing, so the panel's children are not listed.
    EXPECT_EQ(changes.changed, std::vector<const Widget*>{&screen.panel});

    // The same size of text: nothing else moves.
    screen.note.SetText("fine print!");
    screen.canvas.Update();
    changes = screen.canvas.TakeDrawChanges();
    // Both texts are 11 characters long.
    EXPECT_EQ(changes.changed, std::vector<const Widget*>{&screen.note});

    screen.row.RemoveChild(screen.cancel);
    screen.canvas.Update();
    // Removal changes the set of widgets, which the flag reports. The take also resets it, so a
    // second take without an update says no.
    EXPECT_TRUE(screen.canvas.TakeDrawChanges().widgetsChanged);
    EXPECT_FALSE(screen.canvas.TakeDrawChanges().widgetsChanged);
}

} // namespace
} // namespace talemoot::ui
