#include "play/PlayManager.h"

#include "platform/Files.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "screens/common/LoadingView.h"
#include "support/OpenGame.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "sync/LogManager.h"
#include "ui/Widget.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class PlayManagerTest : public ::testing::Test {
protected:
    PlayManagerTest() {
        open.api.SetBaseWebsocketUrl("ws://127.0.0.1:8080/prod");
        env.screens.views.connectionUi = &connectionUi;
        open.play.currentGame.reset();
        open.play.onConnectCallbacks.Add([this] { ran += "connect "; });
        open.play.viewPlayerChangedCallbacks.Add([this] { ran += "view "; });
        open.play.onDisconnectCallbacks.Add([this] { ran += "disconnect "; });
        env.Frames(1); // every object starts, as the app starts them before anything is opened
    }

    // Frames until the device's side of the fake connections has settled.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            open.ports.webSockets.WaitIdle();
            env.Frames(1);
        }
    }
    bool Logged(platform::LogKind kind, std::string_view text) const { return env.Logged(text, kind); }

    testing::TestEnvironment env;
    testing::OpenGame open{env.scene};
    testing::TempFolder folder;
    platform::Files files{folder.Path()};
    LogManager& logs = env.scene.Create<LogManager>(files);
    DialogView& dialog = env.scene.Create<DialogView>();
    LoadingView& loading = env.scene.Create<LoadingView>();
    BottomPanel& bottom = env.scene.Create<BottomPanel>();
    ui::Widget connectionUi{true};
    std::string ran;
};

TEST_F(PlayManagerTest, ConnectingShowsTheLoadingCoverAndAnOpenedChannelAsksForTheLogs) {
    open.play.viewPlayer = open.ann;
    open.play.ConnectToGame(open.game);
    EXPECT_EQ(open.play.currentGame, open.game);
    EXPECT_TRUE(loading.ActiveSelf());
    EXPECT_TRUE(Logged(platform::LogKind::log, "connecting to game: Crypt"));
    ASSERT_EQ(open.ports.webSockets.Count(), 1u);

    open.ports.webSockets.Last().Accept();
    Settle();
    EXPECT_EQ(open.play.viewPlayer, open.gm);
    EXPECT_FALSE(connectionUi.IsActive());
    EXPECT_TRUE(bottom.chatTab->panel.IsActive());
    EXPECT_EQ(ran, "view connect ");
    EXPECT_EQ(open.ports.webSockets.Last().Received(),
              (std::vector<std::string>{"{\"action\":\"get_logs\",\"last_log_id\":-1}"}));

    open.play.ConnectToGame(open.game); // the same game again
    EXPECT_TRUE(Logged(platform::LogKind::warning, "already connecting to game!: Crypt"));
    EXPECT_EQ(open.ports.webSockets.Count(), 1u);
}

TEST_F(PlayManagerTest, OpeningAnotherGameClosesTheFirstAndOpensTheSecondOnceClosed) {
    open.play.ConnectToGame(open.game);
    open.ports.webSockets.Last().Accept();
    Settle();
    auto other = std::make_shared<Game>(*open.game);
    other->id = "g-2";
    other->name = "Keep";

    open.play.ConnectToGame(other);
    EXPECT_TRUE(
        Logged(platform::LogKind::warning, "already connected to other game, disconnecting first: Crypt"));
    Settle();
    EXPECT_EQ(open.play.currentGame, other);
    EXPECT_EQ(open.ports.webSockets.Count(), 2u);
    EXPECT_EQ(open.play.connectToGameOnDisconnect, nullptr);
    EXPECT_TRUE(dialog.History().empty());
}

TEST_F(PlayManagerTest, ACloseTellsTheUserOrReconnectsByItsCode) {
    open.play.ConnectToGame(open.game);
    open.ports.webSockets.Last().Accept();
    Settle();
    logs.pendingLog = Log{};
    open.ports.webSockets.Last().CloseWith(1000, "Connection Closed Normally");
    Settle();
    EXPECT_EQ(open.play.currentGame, nullptr);
    EXPECT_FALSE(logs.pendingLog);
    EXPECT_TRUE(connectionUi.IsActive());
    EXPECT_FALSE(loading.ActiveSelf());
    EXPECT_EQ(dialog.History(), (std::vector<std::string>{"You have been disconnected from \"Crypt\"."}));
    EXPECT_EQ(ran, "view connect disconnect ");

    open.play.ConnectToGame(open.game);
    open.ports.webSockets.Last().Accept();
    Settle();
    open.ports.webSockets.Last().Drop(); // 1006: the same game is opened again at once
    Settle();
    EXPECT_TRUE(Logged(platform::LogKind::log, "reconnecting to game: Crypt"));
    EXPECT_EQ(open.play.currentGame, open.game);
    EXPECT_EQ(open.ports.webSockets.Count(), 3u);
    EXPECT_EQ(dialog.History().size(), 1u);
}

TEST_F(PlayManagerTest, ErrorsAreShownAndReportedUnlessTheNetworkIsSimplyDown) {
    open.play.ErrorReceived("Network unreachable.");
    EXPECT_TRUE(env.Reports().empty());
    open.play.ErrorReceived("handshake failed");
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"handshake failed"}));
    EXPECT_EQ(env.crashReporter.Messages(), (std::vector<std::string>{"handshake failed"}));
    EXPECT_EQ(dialog.History(), (std::vector<std::string>{"Network unreachable.", "handshake failed"}));
}

TEST_F(PlayManagerTest, AFailureToldWhileTheGameWasTriedAgainGoesOnceItOpensButNoOtherDialogDoes) {
    // The server is down: the failure is told, and the same game is tried again a second later.
    open.play.ConnectToGame(open.game);
    open.ports.webSockets.Last().Refuse("Connection refused");
    Settle();
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.Message(), "Connection refused:\nunknown\n/");
    env.Frames(2, 0.6);
    ASSERT_EQ(open.ports.webSockets.Count(), 2u);
    open.ports.webSockets.Last().Accept();
    Settle();
    EXPECT_EQ(ran, "disconnect view connect ");
    EXPECT_FALSE(dialog.IsShowing()) << "the stale failure is gone once the game opens";

    // A close with a reason is told and not tried again; opening the game later takes it away too.
    open.ports.webSockets.Last().CloseWith(4000, "The game was deleted.");
    Settle();
    EXPECT_EQ(dialog.Message(), "The game was deleted.");
    open.play.ConnectToGame(open.game);
    open.ports.webSockets.Last().Accept();
    Settle();
    EXPECT_FALSE(dialog.IsShowing());

    // A dialog shown after the failure is not the failure's: it stays, unanswered.
    open.ports.webSockets.Last().Drop();
    Settle();
    open.ports.webSockets.Last().Refuse("Connection refused");
    Settle();
    bool answered = false;
    DialogView::Prompt("Your turn.", [&] { answered = true; });
    env.Frames(2, 0.6);
    open.ports.webSockets.Last().Accept();
    Settle();
    EXPECT_TRUE(open.play.currentGame);
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.Message(), "Your turn.");
    EXPECT_FALSE(answered);
    dialog.Press(0);
    EXPECT_TRUE(answered);
}

TEST_F(PlayManagerTest, SignOutForgetsTheGameWithoutTheDisconnectCallbacks) {
    open.play.currentGame = open.game;
    open.play.connectToGameOnDisconnect = open.game;
    open.play.HandleSignOut();
    EXPECT_EQ(open.play.currentGame, nullptr);
    EXPECT_EQ(open.play.connectToGameOnDisconnect, nullptr);
    EXPECT_TRUE(connectionUi.IsActive());
    EXPECT_EQ(ran, "");
}

} // namespace
} // namespace talemoot
