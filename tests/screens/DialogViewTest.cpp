/*
 * Exercises the static Prompt and Confirm calls, which reach the DialogView created in the test's
 * scene, and the ways to close a dialog: by button index, by a tap on the background or by a click
 * in the widget tree. The callbacks write to local variables, so a test can tell which of them ran
 * and how often. When the scene has no dialog, the message goes to the environment's reports
 * instead.
 */
#include "screens/common/DialogView.h"

#include "support/TestEnvironment.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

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
    // The dialog is already closed at the second press, which must not run the callback again.
    dialog.Press(0);
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_EQ(closed, 1);
}

TEST(DialogView, ANewPromptReplacesThePendingOneWithoutRunningItsCallback) {
    testing::TestEnvironment env;
    auto& dialog = env.scene.Create<DialogView>();
    std::string ran;
    DialogView::Prompt("first", [&] { ran += "first"; });
    // With these two flags a background tap closes the prompt and runs its callback, unlike the
    // default used in the test above.
    DialogView::Prompt("second", [&] { ran += "second"; }, false, true);
    dialog.CancelOnBackground();
    EXPECT_EQ(ran, "second");
    EXPECT_EQ(dialog.History(), (std::vector<std::string>{"first", "second"}));
}

TEST(DialogView, AConfirmShowsItsButtonsInTheTreeAndATapPassesTheIndex) {
    testing::TestEnvironment env;
    auto& dialog = env.scene.Create<DialogView>();
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    canvas.SetScreenSize(390, 844);
    dialog.AttachView(canvas);
    EXPECT_FALSE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button0")); // nothing showing yet

    std::vector<std::size_t> pressed;
    DialogView::Confirm("Leave the table?", [&](std::size_t index) {
        pressed.push_back(index);
        // This prompt must survive the press that opened it: after the click its message is
        // showing and its own button still has to close it.
        DialogView::Prompt("Left."); // the next dialog reuses the buttons
    });
    // The button's rectangle is read below, so the layout is brought up to date first.
    canvas.Layout();
    EXPECT_EQ(dialog.Buttons(), (std::vector<std::string>{"Cancel", "OK"}));
    auto* ok = dynamic_cast<ui::Button*>(canvas.Find("Canvas/Dialog/Panel/Buttons/Button1"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetLabel().Text(), "OK");
    EXPECT_GT(ok->GetRect().width, 0);
    EXPECT_TRUE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button1"));
    EXPECT_EQ(pressed, (std::vector<std::size_t>{1}));
    EXPECT_EQ(dialog.Message(), "Left.");
    EXPECT_FALSE(ok->IsActiveInHierarchy()); // a prompt has one button
    EXPECT_FALSE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button1"));
    EXPECT_TRUE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button0"));
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_FALSE(canvas.Find("Canvas/Dialog")->IsActiveInHierarchy());
}

TEST(DialogView, WithoutADialogTheMessageIsReported) {
    testing::TestEnvironment env;
    DialogView::Prompt("Disconnected from game.");
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"no dialog to show: Disconnected from game."}));
}

} // namespace
} // namespace talemoot
