/*
 * Exercises the canvas as the root of a widget tree: it converts screen pixels to its own units,
 * lays the tree out, and routes clicks, text, scrolling and keys to widgets. Clicks, text and
 * scrolling are addressed by a path that starts with the canvas's name, and the call returns
 * whether a widget took the input. The tests change activity, the interactable flag and blockers
 * between inputs to see the same call succeed and fail.
 */
#include "ui/Canvas.h"

#include "ui/Button.h"
#include "ui/MonospaceTextMetrics.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot::ui {
namespace {

TEST(CanvasTest, ScreenPixelsAreDividedByTheScaleFactor) {
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    canvas.SetScreenSize(1080, 1920);
    // Set after the screen size, whose result must still follow it: 1080 / 2.5 = 432 and 1920 /
    // 2.5 = 768. The insets and the keyboard are divided alike, 750 / 2.5 = 300.
    canvas.SetScaleFactor(2.5f);
    canvas.SetSafeAreaPixels({10, 100, 20, 50});
    canvas.SetKeyboardHeightPixels(750);

    EXPECT_EQ(canvas.Size(), (engine::Vector2{432, 768}));
    EXPECT_EQ(canvas.SafeArea(), (Insets{4, 40, 8, 20}));
    EXPECT_EQ(canvas.KeyboardHeight(), 300);

    canvas.Layout();
    EXPECT_EQ(canvas.GetRect(), (Rect{0, 0, 432, 768}));
    // A refused factor must leave the old one in force, since sizes are divided by it.
    EXPECT_THROW(canvas.SetScaleFactor(0), std::invalid_argument);
    EXPECT_EQ(canvas.ScaleFactor(), 2.5f);
}

TEST(CanvasTest, AClickReachesOnlyAShownInteractableButton) {
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    Widget& dialog = canvas.AddChild("Dialog");
    Button& ok = dialog.AddChild<Button>("OK");
    ok.GetLabel().SetText("OK");
    int clicks = 0;
    ok.onClick.Add([&] { ++clicks; });

    EXPECT_TRUE(canvas.Click("Canvas/Dialog/OK"));
    EXPECT_EQ(clicks, 1);

    // A path means exactly the widget it names: a click on the label is not passed up to its
    // button, and a path that leads nowhere returns false.
    EXPECT_FALSE(canvas.Click("Canvas/Dialog/OK/Label"));
    EXPECT_FALSE(canvas.Click("Canvas/Dialog/Cancel"));
    dialog.SetActive(false);
    EXPECT_FALSE(canvas.Click("Canvas/Dialog/OK"));
    dialog.SetActive(true);
    ok.interactable = false;
    EXPECT_FALSE(canvas.Click("Canvas/Dialog/OK"));
    EXPECT_EQ(clicks, 1);
}

TEST(CanvasTest, AShownInputBlockerKeepsInputToItsOwnSubtree) {
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    canvas.SetScreenSize(200, 100);
    Widget& form = canvas.AddChild("Form");
    form.AddChild<Button>("Send");
    TextField& nameField = form.AddChild<TextField>("Name");
    ScrollView& list = form.AddChild<ScrollView>("List");
    list.Content().sizeHints.preferredHeight = 300;
    Widget& cover = canvas.AddChild("Cover");
    TextField& code = cover.AddChild<TextField>("Code");
    cover.blocksInput = true;
    // The scroll position is a fraction of the overflow, which comes from the laid out sizes.
    canvas.Layout();

    // The same inputs run twice, first refused under the cover and then taken once it is hidden.
    // Order counts: the edit follows the typing and replaces its "a", so the field ends as "b".
    const std::vector<std::pair<const char*, std::function<bool(Canvas&)>>> inputs{
        {"click",
         [](Canvas& c) {
             return c.Click("Canvas/Form/Send");
         }},
        {"type",
         [](Canvas& c) {
             return c.TypeText("Canvas/Form/Name", "a");
         }},
        {"edit",
         [](Canvas& c) {
             return c.EditText("Canvas/Form/Name", "b");
         }},
        {"submit",
         [](Canvas& c) {
             return c.Submit("Canvas/Form/Name");
         }},
        {"scroll",
         [](Canvas& c) {
             return c.Scroll("Canvas/Form/List", 20);
         }},
    };
    for (const auto& [name, input] : inputs) {
        EXPECT_FALSE(input(canvas)) << name;
    }
    EXPECT_TRUE(canvas.EditText("Canvas/Cover/Code", "X1"));
    // The covered Name field drops out of the tab order too.
    EXPECT_EQ(canvas.InputFields(), std::vector<TextField*>{&code});
    EXPECT_EQ(list.VerticalPosition(), 0);

    cover.SetActive(false);
    for (const auto& [name, input] : inputs) {
        EXPECT_TRUE(input(canvas)) << name;
    }
    EXPECT_EQ(nameField.Text(), "b");
    // 20 of the 200 units the content overflows the viewport.
    EXPECT_FLOAT_EQ(list.VerticalPosition(), 0.1f);
}

// A blocker cuts off what is drawn before it, outside its own subtree: Check stops Below, its
// earlier sibling, but not Inside, its child, nor Dialog, drawn later.
TEST(CanvasTest, WhatIsDrawnOverABlockerStillTakesInput) {
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    canvas.SetScreenSize(200, 100);
    Widget& lobby = canvas.AddChild("Lobby");
    lobby.AddChild<Button>("Below");
    Widget& check = lobby.AddChild("Check");
    check.blocksInput = true;
    check.AddChild<Button>("Inside");
    Widget& dialog = canvas.AddChild("Dialog");
    dialog.AddChild<Button>("OK");
    Widget& cover = canvas.AddChild("Cover");
    canvas.Layout();

    EXPECT_FALSE(canvas.Click("Canvas/Lobby/Below"));
    EXPECT_TRUE(canvas.Click("Canvas/Lobby/Check/Inside"));
    EXPECT_TRUE(canvas.Click("Canvas/Dialog/OK"));
    // A cover drawn over the dialog takes the dialog's input too.
    cover.blocksInput = true;
    // The flag counts at once, with no layout in between.
    EXPECT_FALSE(canvas.Click("Canvas/Dialog/OK"));
    EXPECT_FALSE(canvas.Click("Canvas/Lobby/Check/Inside"));
    cover.SetActive(false);
    check.SetActive(false);
    EXPECT_TRUE(canvas.Click("Canvas/Lobby/Below"));
}

TEST(CanvasTest, TabOrderIsTreeOrderOfTheFieldsThatTakeInput) {
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    auto& name = canvas.AddChild("Form").AddChild<TextField>("Name");
    auto& locked = canvas.AddChild<TextField>("Locked");
    locked.interactable = false;
    auto& hidden = canvas.AddChild("Hidden", false).AddChild<TextField>("Email");
    auto& password = canvas.AddChild<TextField>("Password");
    EXPECT_EQ(canvas.InputFields(), (std::vector<TextField*>{&name, &password}));
    // Email was active itself and held back by its parent; it now takes its place in the tree,
    // before Password, not at the end.
    hidden.Parent()->SetActive(true);
    EXPECT_EQ(canvas.InputFields(), (std::vector<TextField*>{&name, &hidden, &password}));
}

TEST(CanvasTest, AButtonIsAsLargeAsItsLabel) {
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    canvas.SetScreenSize(400, 400);
    Button& button = canvas.AddChild<Button>("Confirm");
    button.GetLabel().SetText("Confirm");
    // Anchors on one point with zero offsets give no size, so width and height come from the
    // fitter.
    button.placement = {{1, 1}, {1, 1}, {0, 0}, {0, 0}};
    button.fitter = {FitMode::preferredSize, FitMode::preferredSize};

    canvas.Layout();

    // Seven letters at 7 each make 49, one line is 14 * 1.2 high, and the fitted button grows
    // right and down from the corner at 400, 400.
    EXPECT_EQ(button.GetRect(), (Rect{400, 400, 49, 14 * 1.2f}));
    EXPECT_EQ(button.GetLabel().GetRect(), button.GetRect());
}

TEST(CanvasTest, AKeyGoesToTheTopmostWidgetThatTakesItElseToTheFrame) {
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    std::vector<std::string> took;
    const auto taker = [&took](Widget& widget, Key takes) {
        // Notes the widget before answering, so one that is asked and declines is recorded as
        // well.
        widget.onKeyDown = [&took, &widget, takes](Key key) {
            took.push_back(widget.Name());
            return key == takes;
        };
    };
    Widget& form = canvas.AddChild("Form");
    taker(form, Key::returnKey);
    taker(form.AddChild("Field"), Key::returnKey);
    Widget& dialog = canvas.AddChild("Dialog");
    dialog.blocksInput = true;
    taker(dialog, Key::returnKey);
    Widget& cover = canvas.AddChild("Cover", false);
    cover.blocksInput = true;

    // The dialog first; under it the form takes no input.
    EXPECT_TRUE(canvas.PressKey(Key::returnKey));
    EXPECT_FALSE(canvas.PressKey(Key::escape));
    // Dialog appears twice: it took return and declined escape, which did not go on to the blocked
    // form.
    EXPECT_EQ(took, (std::vector<std::string>{"Dialog", "Dialog"}));
    // A key that a widget took is kept out of the frame's key state; a declined one lands there.
    EXPECT_FALSE(canvas.keyInput.GetKeyDown(Key::returnKey));
    EXPECT_TRUE(canvas.keyInput.GetKeyDown(Key::escape));

    // Without it, a child before its parent.
    took.clear();
    dialog.SetActive(false);
    EXPECT_TRUE(canvas.PressKey(Key::returnKey));
    EXPECT_EQ(took, std::vector<std::string>{"Field"});

    // A cover over everything keeps every key from the widgets.
    took.clear();
    dialog.SetActive(true);
    cover.SetActive(true);
    EXPECT_FALSE(canvas.PressKey(Key::returnKey));
    EXPECT_TRUE(took.empty());
    EXPECT_TRUE(canvas.keyInput.GetKeyDown(Key::returnKey));
}

TEST(CanvasTest, KeysDownLastOnlyUntilCleared) {
    KeyInput keys;
    keys.Press(Key::returnKey);
    // A second press does not displace the first; both stay down until Clear().
    keys.Press(Key::shift);
    EXPECT_TRUE(keys.GetKeyDown(Key::returnKey));
    EXPECT_TRUE(keys.GetKeyDown(Key::shift));
    EXPECT_FALSE(keys.GetKeyDown(Key::tab));
    keys.Clear();
    EXPECT_FALSE(keys.GetKeyDown(Key::returnKey));
    EXPECT_FALSE(keys.GetKeyDown(Key::shift));
}

} // namespace
} // namespace talemoot::ui
