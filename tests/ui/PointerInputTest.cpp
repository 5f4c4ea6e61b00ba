/*
 * Drives widgets through the canvas as a user's pointer or keyboard focus would, naming them by
 * path, and checks both the returned flag and the callbacks that ran. A true result means that the
 * widget took the input. Handlers append to local lists or counters, which lets the tests tell
 * user input from values set by code. The later tests cover scrolling by an owner-set height,
 * offsets measured from the bottom, and literal text inside rich text markup.
 */
#include "ui/BottomOffsets.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"
#include "ui/RichText.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::ui {
namespace {

class PointerInputTest : public ::testing::Test {
protected:
    PointerInputTest() { canvas.SetScreenSize(200, 100); }

    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
};

TEST_F(PointerInputTest, ATapFlipsAToggleButASetRaisesNothing) {
    Toggle& toggle = canvas.AddChild<Toggle>("Box");
    std::vector<bool> told;
    toggle.onValueChanged.Add([&told](bool on) { told.push_back(on); });

    // Set by code, the toggle changes without a callback, so the list later holds just the false
    // from the click.
    toggle.SetIsOn(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(canvas.Click("Canvas/Box"));
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(told, std::vector<bool>{false});

    toggle.interactable = false;
    EXPECT_FALSE(canvas.Click("Canvas/Box"));
    // Calling Flip directly is refused too, so the lock doesn't depend on going through the
    // canvas.
    toggle.Flip();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(PointerInputTest, ClicksCarryTheirTapCountAndDragsReachOnlyWidgetsThatTakeThem) {
    Button& button = canvas.AddChild<Button>("Tab");
    std::vector<int32_t> taps;
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    button.onTapCount.Add([&taps](int32_t count) { taps.push_back(count); });
    canvas.Click("Canvas/Tab");
    // A double tap still raises onClick once; the count of 2 goes to onTapCount alone. Without a
    // count, as in the call before, a click reports 1.
    canvas.Click("Canvas/Tab", 2);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(taps, (std::vector<int32_t>{1, 2}));

    // The button has no drag handler yet, so the canvas reports the drag as not taken. The same
    // call succeeds once handlers are added below.
    EXPECT_FALSE(canvas.Drag("Canvas/Tab", DragPhase::begin, {1, 2}));
    std::vector<std::string> drags;
    const auto record = [&drags](const char* phase) {
        // The phase is captured by value because the parameter is gone when record returns, while
        // the list outlives the calls and is captured by reference.
        return [&drags, phase](engine::Vector2 at) {
            drags.push_back(std::string(phase) + std::to_string(static_cast<int>(at.y)));
        };
    };
    button.onBeginDrag.Add(record("begin"));
    button.onDrag.Add(record("step"));
    button.onEndDrag.Add(record("end"));
    EXPECT_TRUE(canvas.Drag("Canvas/Tab", DragPhase::begin, {5, 90}));
    EXPECT_TRUE(canvas.Drag("Canvas/Tab", DragPhase::step, {5, 60}));
    EXPECT_TRUE(canvas.Drag("Canvas/Tab", DragPhase::end, {5, 40}));
    EXPECT_EQ(drags, (std::vector<std::string>{"begin90", "step60", "end40"}));
    // Handlers stay attached, yet a hidden button refuses the drag.
    button.SetActive(false);
    EXPECT_FALSE(canvas.Drag("Canvas/Tab", DragPhase::step, {5, 60}));
}

TEST_F(PointerInputTest, ADragEndsOnTheWidgetUnderThePointerThatTakesDrops) {
    // Left half: a slot that takes drops, holding a value with nothing of its own to do with drops;
    // right half: the dragged widget. Over both, a screen's transparent root.
    Widget& slot = canvas.AddChild<Widget>("Slot");
    // The anchors span x 0 to 100 of the 200 wide canvas, so the point at x 20 lies in the slot
    // and the one at x 150 on the dragged button.
    slot.placement = {{0, 0}, {0.5f, 1}};
    Widget& inSlot = slot.AddChild<Widget>("Value");
    Button& dragged = canvas.AddChild<Button>("Dragged");
    dragged.placement = {{0.5f, 0}, {1, 1}};
    // An empty handler is enough to make the button accept the end of a drag.
    dragged.onEndDrag.Add([](engine::Vector2) {});
    Widget& cover = canvas.AddChild<Widget>("Cover");
    std::vector<const Widget*> dropped;
    slot.onDrop.Add([&dropped](Widget& what) { dropped.push_back(&what); });
    canvas.Layout();

    // The cover and the value lie at this point too, but neither has a drop handler nor blocks
    // input, so the search goes on to the slot.
    EXPECT_EQ(canvas.DropTargetAt({20, 50}), &slot);
    EXPECT_TRUE(canvas.Drag("Canvas/Dragged", DragPhase::end, {20, 50}));
    // The slot is told which widget was dropped, not which one lay under the pointer.
    EXPECT_EQ(dropped, std::vector<const Widget*>{&dragged});
    // Over the dragged one itself, and beside every slot: no drop.
    EXPECT_EQ(canvas.DropTargetAt({150, 50}), nullptr);
    // The dragged one moved over the slot lets the pointer through to it.
    dragged.placement = {{0, 0}, {1, 1}};
    // The button now covers the slot and has no drop handler; without this flag it would hide the
    // slot, as it gave no target at x 150.
    dragged.passesPointer = true;
    canvas.Layout();
    EXPECT_EQ(canvas.DropTargetAt({20, 50}), &slot);
    // A hidden slot, or one under a dialog that blocks input, takes nothing.
    cover.blocksInput = true;
    EXPECT_EQ(canvas.DropTargetAt({20, 50}), nullptr);
    // Unblocked again, so the next null result comes from the hidden slot and not from the cover.
    cover.blocksInput = false;
    inSlot.SetActive(false);
    slot.SetActive(false);
    EXPECT_EQ(canvas.DropTargetAt({20, 50}), nullptr);
}

TEST_F(PointerInputTest, AFieldTellsOfFocusGainedAndLostOnlyOnAChange) {
    TextField& field = canvas.AddChild<TextField>("Field");
    std::vector<std::string> told;
    field.onFocusGained.Add([&told] { told.emplace_back("gained"); });
    field.onFocusLost.Add([&told] { told.emplace_back("lost"); });
    EXPECT_TRUE(canvas.FocusChanged("Canvas/Field", true));
    // The field already has the focus, so this repeat adds no second "gained" to the list.
    canvas.FocusChanged("Canvas/Field", true);
    EXPECT_TRUE(field.IsFocused());
    // A hidden field still hears that it lost the focus, but cannot gain it.
    field.SetActive(false);
    EXPECT_TRUE(canvas.FocusChanged("Canvas/Field", false));
    EXPECT_FALSE(canvas.FocusChanged("Canvas/Field", true));
    EXPECT_EQ(told, (std::vector<std::string>{"gained", "lost"}));
}

TEST_F(PointerInputTest, ABottomAnchoredViewScrollsOverTheHeightItsOwnerSets) {
    ScrollView& view = canvas.AddChild<ScrollView>("Log");
    view.anchoredAtBottom = true;
    int moves = 0;
    view.onPositionChanged.Add([&moves] { ++moves; });
    // The owner gives the height here; no rows or layout group supply it.
    view.SetContentHeight(40);
    canvas.Layout();
    // Shorter than the viewport of 100: at its bottom.
    EXPECT_EQ(view.Content().GetRect(), (Rect{0, 60, 200, 40}));

    view.SetContentHeight(300);
    view.ScrollToBottom();
    canvas.Layout();
    // At the bottom the content's top lies at 100 - 300 = -200, and the offset from the bottom
    // reads 0.
    EXPECT_EQ(view.Content().GetRect(), (Rect{0, -200, 200, 300}));
    EXPECT_EQ(view.BottomAnchoredY(), 0);
    // A negative amount moves toward the start of the content: its top goes from -200 to -150, so
    // the content shifts down by 50.
    view.ScrollBy(-50);
    canvas.Layout();
    EXPECT_EQ(view.BottomAnchoredY(), -50);
    EXPECT_EQ(view.Content().GetRect().y, -150);
    EXPECT_EQ(moves, 2);
}

TEST_F(PointerInputTest, BottomOffsetsCountUpwardFromTheCanvasBottom) {
    Widget& sheet = canvas.AddChild("Sheet");
    // Distances are taken from the bottom of the 100 high canvas: the top edge lands at 100 - 70 =
    // 30 and the bottom edge at 90, which leaves a height of 60.
    PlaceTopAbove(sheet.placement, 70);
    PlaceBottomAbove(sheet.placement, 10);
    canvas.Layout();
    EXPECT_EQ(sheet.GetRect(), (Rect{0, 30, 200, 60}));
    // The reverse conversion: y 30 gives back the 70 that placed the top edge.
    EXPECT_EQ(OffsetAboveBottom(canvas, 30), 70);
}

TEST(RichText, LiteralTextShowsOutsideTextAsWritten) {
    for (const char* typed : {"<b>bold</b>", "a < b", "<lt>", "<i>", "<color=#ff0000>x</color>", "plain"}) {
        const std::vector<TextRun> runs = ParseRichText(LiteralText(typed));
        EXPECT_EQ(PlainText(runs), typed);
        // Matching text isn't enough: a style on a run would mean that part of the typed text had
        // been read as markup.
        for (const TextRun& run : runs) {
            EXPECT_FALSE(run.bold || run.italic || run.color) << typed;
        }
    }
    // Only the inner text is made literal, so the outer tags still work: the name is bold and its
    // own tags show as characters.
    const std::vector<TextRun> runs = ParseRichText("<b>" + LiteralText("<i>Ogre</i>") + "</b> waves");
    // An assertion rather than an expectation, because the lines below index the first run.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "<i>Ogre</i>");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FALSE(runs[0].italic);
}

} // namespace
} // namespace talemoot::ui
