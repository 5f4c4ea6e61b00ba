/*
 * Checks that calls made on the ScreenPort interface end up in the right views of the scene. The
 * environment's screen host is the port that ScreenPort::Get returns, and the views are created
 * before a frame is run and the port is used. The second case follows the ids that Prompt returns,
 * which let a caller close its own dialog and no later one. The last removes the host and calls
 * the port again.
 */
#include "screens/common/ScreenHost.h"

#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "screens/common/LoadingView.h"
#include "screens/lobby/NotificationView.h"
#include "support/TestEnvironment.h"
#include "sync/Notification.h"
#include "ui/Widget.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

Notification YourTurn() {
    Notification notification;
    notification.subject = "Ann";
    notification.message = "Your turn";
    return notification;
}

TEST(ScreenHost, EachCallOfTheModelReachesTheViewOfItsJob) {
    testing::TestEnvironment env;
    auto& dialog = env.scene.Create<DialogView>();
    auto& loading = env.scene.Create<LoadingView>();
    auto& bottom = env.scene.Create<BottomPanel>();
    auto& banner = env.scene.Create<NotificationView>();
    ui::Widget lobby{false};
    env.screens.views.connectionUi = &lobby;
    env.Frames(1);
    ScreenPort& screens = ScreenPort::Get();
    ASSERT_EQ(&screens, &env.screens);

    // No answer callback is given here, and the dialog still offers one button, OK.
    screens.Prompt("Password Reset!", {}, {.allowBackgroundCancel = true});
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.Message(), "Password Reset!");
    EXPECT_EQ(dialog.Buttons(), (std::vector<std::string>{"OK"}));
    dialog.CancelOnBackground();
    EXPECT_FALSE(dialog.IsShowing()) << "the options reach the dialog";

    screens.ShowLoading("Signing in...");
    EXPECT_TRUE(loading.ActiveSelf());
    EXPECT_EQ(LoadingView::WaitingFor(), "Signing in...");
    screens.HideLoading();
    EXPECT_FALSE(loading.ActiveSelf());

    screens.ShowTransferring(true);
    EXPECT_TRUE(bottom.transferring.IsActive());
    // Hidden first, so that SelectChatTab has to bring the panel up for the next check to pass.
    bottom.chatTab->panel.SetActive(false);
    screens.SelectChatTab();
    EXPECT_TRUE(bottom.chatTab->panel.IsActive());

    screens.ShowNotification(YourTurn());
    ASSERT_EQ(banner.notificationQueue.size(), 1u);
    EXPECT_EQ(banner.notificationQueue.front().message, "Your turn");

    screens.ShowLobby(true);
    EXPECT_TRUE(lobby.IsActive());
    screens.ShowLobby(false);
    EXPECT_FALSE(lobby.IsActive());
    // No games list screen: nothing to wait for.
    EXPECT_TRUE(screens.GamesListLoaded());
    EXPECT_TRUE(env.Reports().empty());
}

TEST(ScreenHost, APromptIsClosedUnansweredOnlyWhileItIsStillTheOpenDialog) {
    testing::TestEnvironment env;
    auto& dialog = env.scene.Create<DialogView>();
    env.Frames(1);
    ScreenPort& screens = ScreenPort::Get();
    int answered = 0;
    const auto answer = [&] {
        ++answered;
    };

    const ScreenPort::PromptId lost = screens.Prompt("Lost the connection.", answer, {});
    EXPECT_NE(lost, ScreenPort::noPrompt);
    screens.ClosePrompt(lost);
    EXPECT_FALSE(dialog.IsShowing());
    screens.ClosePrompt(lost); // already closed: nothing more

    // The second prompt takes the dialog over, so this id no longer names what is on screen and
    // closing by it must change nothing.
    const ScreenPort::PromptId replaced = screens.Prompt("Lost the connection.", answer, {});
    screens.Prompt("Your turn.", answer, {});
    screens.ClosePrompt(replaced);
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.Message(), "Your turn.");
    screens.ClosePrompt(ScreenPort::noPrompt);
    EXPECT_TRUE(dialog.IsShowing());

    // Answered and shown again: the old name does not close the new dialog.
    dialog.Press(0);
    // Counts from the start of the test: neither the prompt closed by its id nor the replaced one
    // ran its answer, so this press is the first.
    EXPECT_EQ(answered, 1);
    const ScreenPort::PromptId answeredPrompt = screens.Prompt("Lost the connection.", answer, {});
    dialog.Press(0);
    screens.Prompt("Your turn.", answer, {});
    screens.ClosePrompt(answeredPrompt);
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(env.Reports().empty());
}

TEST(ScreenHost, OnceDestroyedTheModelSeesNoScreens) {
    testing::TestEnvironment env;
    env.scene.Create<DialogView>();
    env.screens.Destroy();
    env.Frames(1);
    // A DialogView does exist in the scene, but the static call reaches views through the host, so
    // with the host gone it reports that there is none.
    ScreenPort::Prompt("Disconnected from game.");
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"no DialogView found"}));
}

} // namespace
} // namespace talemoot
