/*
 * Checks how a label turns markup into styled runs, breaks them into lines and arrives at its
 * size. SetText() supplies the runs, and a canvas layout then fills the lines and the rectangle
 * from the text metrics. A metrics class with wider bold letters makes the effect of a style on
 * widths visible.
 */
#include "ui/Label.h"

#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::ui {
namespace {

TextRun Plain(std::string text) {
    return {std::move(text), false, false, std::nullopt};
}

// A bold letter is half again as wide as a regular one, as in a heavier face.
class WideBoldMetrics : public MonospaceTextMetrics {
public:
    float Width(std::string_view text, float fontSize, TextStyle style = {}) const override {
        // The base is asked without the style, so the factor here is the one place where bold
        // changes a width.
        return MonospaceTextMetrics::Width(text, fontSize) * (style.bold ? 1.5f : 1.0f);
    }
};

// A label of font size 10 on a canvas with wide bold: regular letters are 5 wide, bold ones 7.5.
struct WideBoldLabel {
    WideBoldLabel() {
        canvas.SetScreenSize(400, 400);
        label.fontSize = 10;
        label.richText = true;
        label.fitter.verticalFit = FitMode::preferredSize;
    }

    WideBoldMetrics metrics;
    Canvas canvas{metrics};
    Label& label = canvas.AddChild<Label>("Label");
};

TEST(LabelTest, RichTextStylesOnlyBoldItalicAndColourSpans) {
    // Hex 80 is 128, and both #FF8000 and #ff8000 must give this colour.
    const engine::Color orange{1, 128.0f / 255.0f, 0, 1};
    struct Case {
        const char* markup;
        std::vector<TextRun> expected;
    };
    // Known, well-formed tags vanish into styles; unknown ones, a stray close, a colour by name
    // and a bad hex digit stay as text and join the plain run around them. An empty span gives no
    // run at all.
    const std::vector<Case> cases{
        {"<b>bold</b> and <i>it</i>", {{"bold", true, false, {}}, Plain(" and "), {"it", false, true, {}}}},
        {"<b><i>both</i></b>", {{"both", true, true, {}}}},
        {"<color=#FF8000>warm</color> cold", {{"warm", false, false, orange}, Plain(" cold")}},
        {"<color=#ff8000><b>x</b></color>", {{"x", true, false, orange}}},
        {"<img src=x> hi", {Plain("<img src=x> hi")}},
        {"</b>stray <size=40>big</size>", {Plain("</b>stray <size=40>big</size>")}},
        {"<color=red>x</color>", {Plain("<color=red>x</color>")}},
        {"<color=#12345G>x", {Plain("<color=#12345G>x")}},
        {"a < b <b", {Plain("a < b <b")}},
        {"<b></b>", {}},
    };
    Label label;
    label.richText = true;
    for (const Case& c : cases) {
        label.SetText(c.markup);
        EXPECT_EQ(label.Runs(), c.expected) << c.markup;
    }
}

TEST(LabelTest, WithoutRichTextEveryTagIsShownAsWritten) {
    Label label;
    label.SetText("<b>not bold</b>");
    EXPECT_EQ(label.Runs(), std::vector<TextRun>{Plain("<b>not bold</b>")});
}

TEST(LabelTest, MarkupIsNotMeasuredAndLinesBreakAtNewlines) {
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    canvas.SetScreenSize(400, 400);
    Label& label = canvas.AddChild<Label>("Label");
    label.fontSize = 10;
    label.richText = true;
    label.SetText("<b>abcd</b>\n<i>ef</i> <img>");
    label.placement = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    label.fitter = {FitMode::preferredSize, FitMode::preferredSize};

    canvas.Layout();

    EXPECT_EQ(label.Lines(), (std::vector<std::string>{"abcd", "ef <img>"}));
    // The longer line, "ef <img>", has 8 characters of 5, so 40; two lines of 12 make 24.
    EXPECT_EQ(label.GetRect(), (Rect{0, 0, 40, 24}));
}

// With bold at 7.5, "Red Dragon" would take 75, so it splits; "Dragon" at 45 plus " hit" at 20
// makes 65, so it splits again. "ab cdefg" takes 52.5, and " h" would bring it to 62.5. A word too
// long for a line is cut: eight bold letters fill exactly 60, which still fits.
TEST(LabelTest, RichLinesAreBrokenWhereTheirRunsInTheirOwnFacesNoLongerFit) {
    struct Case {
        const char* markup;
        std::vector<std::string> expected;
    };
    // 60 wide: twelve regular letters or eight bold ones.
    const std::vector<Case> cases{
        {"<b>Red Dragon</b> hit it", {"Red", "Dragon", "hit it"}},
        {"ab <b>cdefg</b> h", {"ab cdefg", "h"}},
        {"<b>abcdefghij</b>", {"abcdefgh", "ij"}},
        // Only the face changes widths: italic and colour spans measure as regular text.
        {"<color=#FF0000>Red</color> <i>Dragon</i> hit it", {"Red Dragon", "hit it"}},
    };
    WideBoldLabel wide;
    // Both anchors coincide, so the offsets alone set the width of 60.
    wide.label.placement = {{0, 0}, {0, 0}, {0, 0}, {60, 0}};
    for (const Case& c : cases) {
        wide.label.SetText(c.markup);
        wide.canvas.Layout();
        EXPECT_EQ(wide.label.Lines(), c.expected) << c.markup;
        EXPECT_EQ(wide.label.GetRect().height, static_cast<float>(c.expected.size()) * 12) << c.markup;
    }
}

// Worked widths: 4 * 7.5 + 3 * 5 = 45, then 5 * 5 + 2 * 7.5 = 40, then 7 * 5 = 35; in the last
// case the bold line of 5 * 7.5 beats "ab". The first three show the same letters, so a width
// remembered by text alone would be stale.
TEST(LabelTest, ARichLabelIsAsWideAsItsRunsAndMeasuredAgainWhenOnlyTheirStylesChange) {
    WideBoldLabel wide;
    wide.label.placement = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    wide.label.fitter.horizontalFit = FitMode::preferredSize;
    struct Case {
        const char* markup;
        float width;
    };
    // The same letters each time; the widest line sets the width.
    const std::vector<Case> cases{
        {"<b>abcd</b> ef", 45},
        {"abcd <b>ef</b>", 40},
        {"abcd ef", 35},
        {"ab\n<b>cd ef</b>", 37.5f},
    };
    for (const Case& c : cases) {
        wide.label.SetText(c.markup);
        wide.canvas.Layout();
        EXPECT_EQ(wide.label.GetRect().width, c.width) << c.markup;
    }
    // A plain label shows tags as written, so they are measured as regular text.
    wide.label.richText = false;
    wide.label.SetText("<b>ab</b>");
    wide.canvas.Layout();
    // Nine characters, tags included, at 5 each.
    EXPECT_EQ(wide.label.GetRect().width, 45);
}

TEST(LabelTest, AnEmptyLabelTakesNoRoom) {
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    Label& label = canvas.AddChild<Label>("Label");
    // No text means no line, so the height is 0 and not one line's 14 * 1.2.
    EXPECT_EQ(label.PreferredWidth(), 0);
    EXPECT_EQ(label.PreferredHeight(100), 0);
    label.SetText("x");
    EXPECT_EQ(label.PreferredHeight(100), 14 * 1.2f);
}

} // namespace
} // namespace talemoot::ui
