/*
 * The tests open dialogs through DialogView's static calls, which look up the DialogView in the
 * environment's scene, so one has to be created first. They then close the dialog either on the
 * object itself, by button index or CancelOnBackground, or through a canvas by widget path, key or
 * typed text. Callbacks write into local variables that must outlive the pending dialog, and the
 * checks compare these with the dialog's own state. One dialog object serves a whole sequence of
 * calls: opening another replaces what is pending and reuses the same widgets.
 */
#include "screens/common/DialogView.h"

#include "support/TestEnvironment.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/KeyInput.h"
#include "ui/MonospaceTextMetrics.h"
#include "ui/ScrollView.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// A dialog drawn on a phone-sized canvas.
struct DialogOnCanvas {
    DialogOnCanvas() {
        canvas.SetScreenSize(390, 844);
        // The dialog needs a view on the canvas before clicks and keys can reach it by path. This
        // runs in the constructor body, when the members below already exist.
        dialog.AttachView(canvas);
    }

    // Member order matters here: the dialog's initializer uses env.scene and the canvas is built
    // from metrics, so both must come first. Destruction runs in reverse, so the canvas goes
    // before the environment.
    testing::TestEnvironment env;
    DialogView& dialog = env.scene.Create<DialogView>();
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
};

TEST(DialogView, APromptShowsOkAndRunsItsCallbackOnceWhenClosed) {
    testing::TestEnvironment env;
    auto& dialog = env.scene.Create<DialogView>();
    int closed = 0;
    DialogView::Prompt("Disconnected from game.", [&] { ++closed; });
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.Message(), "Disconnected from game.");
    EXPECT_EQ(dialog.Buttons(), (std::vector<std::string>{"OK"}));
    dialog.CancelOnBackground(); // not allowed for this prompt
    EXPECT_TRUE(dialog.IsShowing());
    dialog.Press(0);
    // The dialog is already closed at this second press, which must be ignored: the count stays at
    // 1 instead of reaching 2.
    dialog.Press(0);
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_EQ(closed, 1);
}

TEST(DialogView, ANewPromptReplacesThePendingOneWithoutRunningItsCallback) {
    testing::TestEnvironment env;
    auto& dialog = env.scene.Create<DialogView>();
    std::string ran;
    DialogView::Prompt("first", [&] { ran += "first"; });
    // Background cancel is allowed here so that CancelOnBackground can close the prompt. Had the
    // replaced prompt's callback run as well, the text would be "firstsecond".
    DialogView::Prompt("second", [&] { ran += "second"; }, {.allowBackgroundCancel = true});
    dialog.CancelOnBackground();
    EXPECT_EQ(ran, "second");
    // The history keeps the replaced message too, in the order of opening.
    EXPECT_EQ(dialog.History(), (std::vector<std::string>{"first", "second"}));
}

TEST(DialogView, AConfirmShowsItsButtonsInTheTreeAndATapPassesTheIndex) {
    DialogOnCanvas screen;
    auto& dialog = screen.dialog;
    auto& canvas = screen.canvas;
    EXPECT_FALSE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button0")); // nothing showing yet

    std::vector<std::string> closed;
    DialogView::Confirm(
        "Leave the table?", [&] { closed.push_back("confirm"); },
        [&] {
            closed.push_back("cancel");
            // This opens a dialog from inside the callback of the one being closed. The old dialog
            // has to be finished with before its callback runs, or the closing would take "Left."
            // down with it.
            DialogView::Prompt("Left."); // the next dialog reuses the buttons
        });
    canvas.Layout();
    EXPECT_EQ(dialog.Buttons(), (std::vector<std::string>{"Confirm", "Cancel"}));
    // The pointer is read again after the next dialog has opened, so the test relies on Button1
    // being deactivated, not destroyed, when a dialog needs fewer buttons.
    auto* cancel = dynamic_cast<ui::Button*>(canvas.Find("Canvas/Dialog/Panel/Buttons/Button1"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->GetLabel().Text(), "Cancel");
    EXPECT_GT(cancel->GetRect().width, 0);
    EXPECT_TRUE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button1"));
    EXPECT_EQ(closed, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(dialog.Message(), "Left.");
    EXPECT_FALSE(cancel->IsActiveInHierarchy()); // a prompt has one button
    EXPECT_FALSE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button1"));
    // This closes "Left.", which was given no callback, through the Button0 that served as
    // "Confirm" before.
    EXPECT_TRUE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button0"));
    EXPECT_FALSE(dialog.IsShowing());
    // Closing deactivates the dialog's widget but leaves it in the tree, so Find still returns it.
    EXPECT_FALSE(canvas.Find("Canvas/Dialog")->IsActiveInHierarchy());
}

TEST(DialogView, ABackgroundTapClosesOnlyWhenAllowedAndReportsACancel) {
    // One way to open a dialog, with the text its callback should leave after a permitted
    // background tap. The bool given to open says whether the tap may close it.
    struct Case {
        const char* operation;
        std::function<void(std::string&, bool)> open;
        const char* afterTap;
    };
    const std::vector<Case> cases{
        {"Prompt",
         [](std::string& ran, bool allow) {
             // The callback outlives this lambda's call, but ran is a reference to the caller's
             // string, so the write on closing still lands there.
             DialogView::Prompt("m", [&] { ran = "closed"; }, {.allowBackgroundCancel = allow});
         },
         "closed"},
        {"Confirm",
         [](std::string& ran, bool allow) {
             DialogView::Confirm(
                 "m", [&] { ran = "confirm"; }, [&] { ran = "cancel"; }, {.allowBackgroundCancel = allow});
         },
         "cancel"},
        {"PromptForString",
         [](std::string& ran, bool allow) {
             // The fourth argument is the field's starting text, absent here, and the permission
             // is a plain bool instead of an options struct.
             DialogView::PromptForString(
                 "m", [&](const std::string&) { ran = "confirm"; }, [&] { ran = "cancel"; }, std::nullopt,
                 allow);
         },
         "cancel"},
        {"Choose",
         [](std::string& ran, bool allow) {
             // A cancelled choice arrives as an empty optional, which value_or turns into "none"
             // so that it differs from a callback that did not run.
             DialogView::Choose<std::string>(
                 "m", {"Aria", "Bryn"},
                 [&](std::optional<std::string> choice) { ran = choice.value_or("none"); },
                 {.allowBackgroundCancel = allow});
         },
         "none"},
        {"Show",
         [](std::string& ran, bool allow) {
             // With no button pressed there is no index to give, so a background tap passes -1.
             DialogView::Show("m", {"A", "B"},
                              [&](int index, const std::string&) { ran = std::to_string(index); },
                              {.allowBackgroundCancel = allow});
         },
         "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        DialogOnCanvas screen;
        // The refused round comes first and leaves its dialog open, with a callback that refers to
        // that round's string. The permitted round replaces it without running that callback, so
        // the ended string is not touched.
        for (const bool allow : {false, true}) {
            std::string ran;
            c.open(ran, allow);
            screen.canvas.Update();
            EXPECT_FALSE(screen.canvas.Click("Canvas/Dialog/Panel")); // the panel is not the background
            EXPECT_TRUE(screen.canvas.Click("Canvas/Dialog"));
            EXPECT_EQ(screen.dialog.IsShowing(), !allow);
            // After a refused tap the string must still be empty, which shows that no callback ran
            // while the dialog stayed up.
            EXPECT_EQ(ran, allow ? c.afterTap : "");
        }
    }
}

TEST(DialogView, ReturnPressesTheOnlyButtonAndEscapeClosesWhereATapWould) {
    // One key press on one dialog: taken is what PressKey returns, stillShowing is the dialog's
    // state afterwards, and ran is what the callback wrote, empty if it did not run.
    struct Case {
        const char* what;
        std::function<void(std::string&)> open;
        ui::Key key;
        bool taken;
        bool stillShowing;
        const char* ran;
    };
    const auto prompt = [](bool allow) {
        // The returned function is called after this helper has ended, so allow is captured by
        // value.
        return [allow](std::string& ran) {
            DialogView::Prompt("m", [&] { ran = "closed"; }, {.allowBackgroundCancel = allow});
        };
    };
    const auto confirm = [](bool allow) {
        return [allow](std::string& ran) {
            DialogView::Confirm(
                "m", [&] { ran = "confirm"; }, [&] { ran = "cancel"; }, {.allowBackgroundCancel = allow});
        };
    };
    // With a single label the two keys stay distinguishable: Return presses button 0 and gives
    // "0", while Escape counts as a background tap and gives "-1".
    const auto show = [](std::string& ran) {
        DialogView::Show("m", {"Done"}, [&](int index, const std::string&) { ran = std::to_string(index); },
                         {.allowBackgroundCancel = true});
    };
    // Taking a key and closing are separate results. Return on two buttons is taken although
    // neither is pressed, whereas Escape is left alone when a tap may not close the dialog, and
    // Tab is left alone even when it may.
    const std::vector<Case> cases{
        {"Return on a prompt", prompt(false), ui::Key::returnKey, true, false, "closed"},
        {"Escape on a prompt that a tap may not close", prompt(false), ui::Key::escape, false, true, ""},
        {"Escape on a prompt that a tap may close", prompt(true), ui::Key::escape, true, false, "closed"},
        {"Return on two buttons: taken, none pressed", confirm(true), ui::Key::returnKey, true, true, ""},
        {"Escape on a confirm that a tap may close", confirm(true), ui::Key::escape, true, false, "cancel"},
        {"Escape on a confirm that a tap may not close", confirm(false), ui::Key::escape, false, true, ""},
        {"Return on one label", show, ui::Key::returnKey, true, false, "0"},
        {"Escape on one label", show, ui::Key::escape, true, false, "-1"},
        {"Tab", prompt(true), ui::Key::tab, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogOnCanvas screen;
        std::string ran;
        c.open(ran);
        screen.canvas.Update();
        EXPECT_EQ(screen.canvas.PressKey(c.key), c.taken);
        // A key the dialog took is not a key of the frame.
        EXPECT_EQ(screen.canvas.keyInput.GetKeyDown(c.key), !c.taken);
        EXPECT_EQ(screen.dialog.IsShowing(), c.stillShowing);
        EXPECT_EQ(ran, c.ran);
    }
}

TEST(DialogView, AHiddenDialogTakesNoKey) {
    DialogOnCanvas screen;
    // The callback is optional: Press(0) closes this prompt with nothing to run.
    DialogView::Prompt("m");
    screen.dialog.Press(0);
    screen.canvas.Update();
    EXPECT_FALSE(screen.canvas.PressKey(ui::Key::returnKey));
    // A key that was not taken stays visible to the rest of the frame.
    EXPECT_TRUE(screen.canvas.keyInput.GetKeyDown(ui::Key::returnKey));
}

TEST(DialogView, WhileItShowsWhatLiesUnderItTakesNoInput) {
    testing::TestEnvironment env;
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    canvas.SetScreenSize(390, 844);
    int pressed = 0;
    // The button joins the canvas before the dialog is attached, so the dialog is the later child
    // and lies over it.
    canvas.AddChild<ui::Button>("Below").onClick.Add([&] { ++pressed; });
    env.scene.Create<DialogView>().AttachView(canvas);
    DialogView::Prompt("Wait.");
    EXPECT_FALSE(canvas.Click("Canvas/Below"));
    EXPECT_TRUE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button0"));
    EXPECT_TRUE(canvas.Click("Canvas/Below"));
    // A count of 1 after two clicks on the button shows that the first, made under the open
    // dialog, did not get through.
    EXPECT_EQ(pressed, 1);
}

TEST(DialogView, ChooseAddsCancelOnlyWhenAskedAndGivesTheChoiceOrNothing) {
    testing::TestEnvironment env;
    auto& dialog = env.scene.Create<DialogView>();
    std::vector<std::optional<std::string>> chosen;
    const auto record = [&](std::optional<std::string> choice) {
        chosen.push_back(std::move(choice));
    };
    const std::vector<std::string> choices{"Aria", "Bryn", "Cato"};

    DialogView::Choose<std::string>("Who?", choices, record);
    EXPECT_EQ(dialog.Buttons(), choices);
    // Three choices have the indices 0 to 2, so 3 must be ignored, neither closing the dialog nor
    // reporting a choice.
    dialog.Press(3); // no such button
    dialog.CancelOnBackground();
    EXPECT_TRUE(dialog.IsShowing());
    dialog.Press(1);

    DialogView::Choose<std::string>("Who?", choices, record, {.useVerticalButtons = true, .cancel = true});
    EXPECT_EQ(dialog.Buttons(), (std::vector<std::string>{"Aria", "Bryn", "Cato", "Cancel"}));
    EXPECT_TRUE(dialog.VerticalButtons());
    // Cancel is appended after the choices, so index 3 now exists. It yields an empty optional,
    // not the text "Cancel".
    dialog.Press(3);
    EXPECT_EQ(chosen, (std::vector<std::optional<std::string>>{"Bryn", std::nullopt}));
}

TEST(DialogView, ANewDialogTakesOverThePendingCallbackAndItsButtons) {
    testing::TestEnvironment env;
    auto& dialog = env.scene.Create<DialogView>();
    std::vector<std::string> ran;
    DialogView::Show("first", {"A", "B", "C"},
                     [&](int index, const std::string&) { ran.push_back("first " + std::to_string(index)); });
    DialogView::Choose<std::string>("second", {"X", "Y"}, [&](std::optional<std::string> choice) {
        ran.push_back("second " + choice.value_or("none"));
    });
    EXPECT_EQ(dialog.Buttons(), (std::vector<std::string>{"X", "Y"}));
    // Index 2 was "C" in the first dialog. The index has to be checked against the two current
    // labels, so this press does nothing and the next one gives "Y".
    dialog.Press(2); // a button of the replaced dialog only
    dialog.Press(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"second Y"}));
}

TEST(DialogView, TheMessageIsCutAt3000Utf16UnitsWithAnEllipsis) {
    testing::TestEnvironment env;
    auto& dialog = env.scene.Create<DialogView>();
    std::string limit;
    for (int i = 0; i < 3000; ++i) {
        // The 3000 characters take 6000 bytes, so a limit counted in bytes would cut the text
        // after 1500 of them.
        limit += "\u00e9"; // one UTF-16 unit, two bytes
    }
    DialogView::Prompt(limit);
    // Exactly 3000 units is still within the limit and stays whole.
    EXPECT_EQ(dialog.Message(), limit);
    DialogView::Prompt(limit + "x");
    // At 3001 units the last one is dropped and the dots come on top of the limit, which makes
    // 3003 units.
    EXPECT_EQ(dialog.Message(), limit + "...");
}

TEST(DialogView, ALongMessageScrollsInsideTheScreenAndTheNextDialogStartsAtItsTop) {
    DialogOnCanvas screen;
    auto& canvas = screen.canvas;
    std::string longMessage;
    // 600 times five characters is 3000, the longest message that is shown uncut.
    for (int i = 0; i < 600; ++i) {
        longMessage += "word ";
    }
    DialogView::Prompt(longMessage);
    canvas.Update();
    const ui::Rect& panel = canvas.Find("Canvas/Dialog/Panel")->GetRect();
    const ui::Rect& ok = canvas.Find("Canvas/Dialog/Panel/Buttons/Button0")->GetRect();
    auto* scroll = dynamic_cast<ui::ScrollView*>(canvas.Find("Canvas/Dialog/Panel/MessageScroll"));
    ASSERT_NE(scroll, nullptr);
    // The message area may take at most half the screen height; the rest of the text is reached by
    // scrolling.
    EXPECT_LE(scroll->GetRect().height, 844.0f / 2);
    EXPECT_GT(scroll->Content().GetRect().height, scroll->GetRect().height); // it overflows
    EXPECT_GE(panel.y, 0);
    EXPECT_LE(ok.y + ok.height, 844); // the button stays on screen

    EXPECT_TRUE(canvas.Scroll("Canvas/Dialog/Panel/MessageScroll", 100));
    EXPECT_GT(scroll->VerticalPosition(), 0);
    DialogView::Prompt("Short.");
    canvas.Update();
    // The scroll view is shared by successive dialogs, so the offset left by the long message has
    // to be reset.
    EXPECT_EQ(scroll->VerticalPosition(), 0);
    EXPECT_LT(scroll->GetRect().height, 100); // as tall as the short message
}

TEST(DialogView, PromptForStringGivesTheFieldsTextAtClosing) {
    DialogOnCanvas screen;
    auto& dialog = screen.dialog;
    auto& canvas = screen.canvas;
    std::vector<std::string> given;
    const auto record = [&](const std::string& text) {
        given.push_back(text);
    };
    constexpr const char* input = "Canvas/Dialog/Panel/Input";

    DialogView::PromptForString("Name?", record);
    EXPECT_TRUE(dialog.InputFieldShown());
    // Without a starting text the field is empty, and closing passes "" to the callback instead of
    // skipping it.
    EXPECT_EQ(dialog.InputText(), "");
    EXPECT_TRUE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button0"));

    // The empty braces stand for no cancel callback. The typed "n" is added to the end of the
    // starting text, so "Aria" becomes "Arian".
    DialogView::PromptForString("Name?", record, {}, "Aria");
    EXPECT_TRUE(canvas.TypeText(input, "n"));
    EXPECT_TRUE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button0"));

    // A plain dialog hides the field and passes the value it was given.
    DialogView::Show("Pick", {"One"}, [&](int, const std::string& text) { given.push_back(text); },
                     {.defaultInputVal = "kept"});
    // Typing is refused because the field is hidden, so the "x" cannot change the "kept" that the
    // callback receives.
    EXPECT_FALSE(canvas.TypeText(input, "x"));
    dialog.Press(0);
    EXPECT_EQ(given, (std::vector<std::string>{"", "Arian", "kept"}));
}

TEST(DialogView, WithoutADialogTheMessageIsReported) {
    testing::TestEnvironment env;
    DialogView::Prompt("Disconnected from game.");
    // The call returns normally without a dialog, and the failure shows up as a report.
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"no DialogView found"}));
    // The failed lookup must not be remembered: the next call searches again and finds this one.
    auto& dialog = env.scene.Create<DialogView>(); // found once it exists
    DialogView::Prompt("Reconnected.");
    EXPECT_TRUE(dialog.IsShowing());
}

} // namespace
} // namespace talemoot
