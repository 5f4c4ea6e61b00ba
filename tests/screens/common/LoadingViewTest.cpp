/*
 * Exercises the loading cover through its static Show and Hide, which act on whatever cover the
 * scene holds. The cases go from the active flag alone, through a scene with no cover, to a
 * laid-out canvas where clicks are tried by path. Each test builds its environment first, since
 * the views are created in its scene and errors are read back from its reports.
 */
#include "screens/common/LoadingView.h"

#include "screens/common/DialogView.h"
#include "support/TestEnvironment.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Label.h"
#include "ui/MonospaceTextMetrics.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

TEST(LoadingView, IsFoundWhileHiddenAndOneHideUndoesManyShows) {
    testing::TestEnvironment env;
    auto& cover = env.scene.Create<LoadingView>();
    EXPECT_FALSE(cover.ActiveSelf());
    LoadingView::Show("Signing in...");
    LoadingView::Show("Fetching your games...");
    EXPECT_TRUE(cover.ActiveSelf());
    // Shows are not counted: two came before this, and one Hide must still take the cover down.
    LoadingView::Hide();
    EXPECT_FALSE(LoadingView::Showing());
    EXPECT_TRUE(env.Reports().empty());
}

TEST(LoadingView, AMissingCoverIsReportedAndHideDoesNothing) {
    testing::TestEnvironment env;
    // Neither call finds a cover, yet one report is expected: Hide stays silent, and Show reports
    // to the log and the crash reporter alike.
    LoadingView::Hide();
    LoadingView::Show("Signing in...");
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"no Loading found"}));
    EXPECT_EQ(env.crashReporter.Messages(), (std::vector<std::string>{"no Loading found"}));
}

TEST(LoadingView, TheCoverRefusesTheClicksUnderItWhileItShowsButNotTheDialogsOverIt) {
    testing::TestEnvironment env;
    auto& dialog = env.scene.Create<DialogView>();
    auto& cover = env.scene.Create<LoadingView>();
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    canvas.SetScreenSize(390, 844);
    int pressed = 0;
    // Added before the cover is attached, so the button lies under it and its clicks are the ones
    // to be refused.
    canvas.AddChild<ui::Button>("Go").onClick.Add([&] { ++pressed; });
    cover.AttachView(canvas);
    dialog.AttachView(canvas); // over the cover, as the app lays them out

    LoadingView::Show("Signing in...");
    LoadingView::Show("Opening Crypt of <b>Ash</b>...");
    EXPECT_TRUE(canvas.Find("Canvas/Loading")->IsActiveInHierarchy());
    // The cover says what is waited for now, a game's name as it was typed.
    const auto* message = dynamic_cast<const ui::Label*>(canvas.Find("Canvas/Loading/Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->IsActiveInHierarchy());
    EXPECT_FALSE(message->richText);
    EXPECT_EQ(message->Text(), "Opening Crypt of <b>Ash</b>...");
    EXPECT_FALSE(canvas.Click("Canvas/Go"));
    // A failure told while the cover is up is answered at once.
    DialogView::Prompt("Cannot reach the server.");
    EXPECT_TRUE(canvas.Click("Canvas/Dialog/Panel/Buttons/Button0"));
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_FALSE(canvas.Click("Canvas/Go")) << "the cover is still up";

    LoadingView::Hide();
    EXPECT_FALSE(canvas.Find("Canvas/Loading")->IsActiveInHierarchy());
    EXPECT_TRUE(canvas.Click("Canvas/Go"));
    EXPECT_EQ(pressed, 1);
}

} // namespace
} // namespace talemoot
