#include "screens/common/DialogView.h"

#include "support/TestEnvironment.h"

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
    dialog.Press(0);
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_EQ(closed, 1);
}

TEST(DialogView, ANewPromptReplacesThePendingOneWithoutRunningItsCallback) {
    testing::TestEnvironment env;
    auto& dialog = env.scene.Create<DialogView>();
    std::string ran;
    DialogView::Prompt("first", [&] { ran += "first"; });
    DialogView::Prompt("second", [&] { ran += "second"; }, false, true);
    dialog.CancelOnBackground();
    EXPECT_EQ(ran, "second");
    EXPECT_EQ(dialog.History(), (std::vector<std::string>{"first", "second"}));
}

TEST(DialogView, WithoutADialogTheMessageIsReported) {
    testing::TestEnvironment env;
    DialogView::Prompt("Disconnected from game.");
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"no dialog to show: Disconnected from game."}));
}

} // namespace
} // namespace talemoot
