/*
 * Tests how a game is opened, lost, tried again and closed, with fake sockets and canned HTTP
 * answers in place of a network. A test acts on PlayManager or on the far end of the newest
 * socket, and Settle or Answer then runs frames so that what the fakes did reaches the manager.
 * The checks look at the current game, the loading cover, the dialog and the connection screen.
 * The fixture's listeners write to one string, so their order and number are compared at once.
 * Some tests set currentGame or call Disconnected directly, which leaves the channel out of the
 * case.
 */
#include "play/PlayManager.h"

#include "platform/Files.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "screens/common/LoadingView.h"
#include "support/FakeWebSocket.h"
#include "support/OpenGame.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "sync/LogManager.h"
#include "ui/Widget.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class PlayManagerTest : public ::testing::Test {
protected:
    PlayManagerTest() {
        open.api.SetBaseWebsocketUrl("ws://127.0.0.1:8080/prod");
        env.screens.views.connectionUi = &connectionUi;
        // OpenGame starts with its game already open. These tests need none open, or the first
        // ConnectToGame would count as a repeat and open no channel.
        open.play.currentGame.reset();
        // Every listener leaves its word and a space in ran, so "view connect " says both which
        // ones ran and in what order.
        open.play.onConnectCallbacks.Add([this] { ran += "connect "; });
        open.play.viewPlayerChangedCallbacks.Add([this] { ran += "view "; });
        open.play.onDisconnectCallbacks.Add([this] { ran += "disconnect "; });
        env.Frames(1); // every object starts, as the app starts them before anything is opened
    }

    // Frames until the device's side of the fake connections has settled.
    void Settle() {
        // One round may not be enough, because what a frame handles can give the sockets new work:
        // a close handled in one frame may open the next game's channel, which then has to settle
        // as well.
        for (int i = 0; i < 3; ++i) {
            open.ports.webSockets.WaitIdle();
            env.Frames(1);
        }
    }
    // The server answers the oldest request waiting.
    void Answer(std::int64_t code, std::string body) {
        open.ports.http.Answer(code, std::move(body));
        // A failed ASSERT in a helper ends the helper, not the test that called it; the test runs
        // on with the failure recorded.
        ASSERT_TRUE(open.ports.http.WaitIdle());
        env.Frames(1);
    }
    // The calls of a GM need the server's sign-in.
    void SignInOnServer() {
        open.api.SetBaseUrl("http://127.0.0.1:8080/prod/");
        open.api.SignIn("gwen@example.com", "secret", [](std::optional<std::string>) {});
        // Sign-in has to be answered before a test makes its own call, since Answer serves the
        // oldest request waiting.
        Answer(200, R"({"id":"gm-1","name":"Gwen","token":"t-1"})");
        ASSERT_TRUE(open.api.SignedIn());
    }
    bool Logged(platform::LogKind kind, std::string_view text) const { return env.Logged(text, kind); }

    // The order of these members matters, as they are built from top to bottom: open and the views
    // need the scene in env, files needs the folder's path, and logs needs files.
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
    // The view starts on a player so that opening the game has something to put back: viewPlayer
    // must be the GM afterwards.
    open.play.viewPlayer = open.ann;
    open.play.ConnectToGame(open.game);
    EXPECT_EQ(open.play.currentGame, open.game);
    EXPECT_TRUE(loading.ActiveSelf());
    EXPECT_EQ(LoadingView::WaitingFor(), "Opening Crypt...");
    EXPECT_TRUE(Logged(platform::LogKind::log, "connecting to game: Crypt"));
    ASSERT_EQ(open.ports.webSockets.Count(), 1u);

    // A zoom left over from before; opening the game has to bring back the default one.
    open.cameras.mainCamera.orthographicSize = 13;
    open.ports.webSockets.Last().Accept();
    Settle();
    EXPECT_EQ(open.play.viewPlayer, open.gm);
    EXPECT_FALSE(connectionUi.IsActive());
    EXPECT_TRUE(bottom.chatTab->panel.IsActive());
    // The view is settled before the connect listeners run, so they already find the GM as the
    // viewed player.
    EXPECT_EQ(ran, "view connect ");
    EXPECT_EQ(open.cameras.mainCamera.orthographicSize, open.cameras.defaultZoomMain);
    // The whole list of messages is compared, so a second request on the fresh channel would fail
    // here as well as a missing one.
    EXPECT_EQ(open.ports.webSockets.Last().Received(),
              (std::vector<std::string>{"{\"action\":\"get_logs\",\"last_log_id\":-1}"}));

    open.play.ConnectToGame(open.game); // the same game again
    EXPECT_TRUE(Logged(platform::LogKind::warning, "already connecting to game!: Crypt"));
    EXPECT_EQ(open.ports.webSockets.Count(), 1u);
}

// The second game waits in connectToGameOnDisconnect while the first channel closes. The close
// then opens it, which makes two channels in all, one after the other.
TEST_F(PlayManagerTest, OpeningAnotherGameClosesTheFirstAndOpensTheSecondOnceClosed) {
    open.play.ConnectToGame(open.game);
    open.ports.webSockets.Last().Accept();
    Settle();
    // A copy with its own id and name: the players and the GM are the same, so nothing but the
    // game itself differs.
    auto other = std::make_shared<Game>(*open.game);
    other->id = "g-2";
    other->name = "Keep";

    open.play.ConnectToGame(other);
    EXPECT_TRUE(
        Logged(platform::LogKind::warning, "already connected to other game, disconnecting first: Crypt"));
    Settle();
    EXPECT_EQ(open.play.currentGame, other);
    EXPECT_EQ(open.ports.webSockets.Count(), 2u);
    // The waiting game is forgotten once it is opened; if it stayed, the next close would open it
    // again.
    EXPECT_EQ(open.play.connectToGameOnDisconnect, nullptr);
    // The user asked for the switch, so the close of the first game is not announced.
    EXPECT_TRUE(dialog.History().empty());
}

TEST_F(PlayManagerTest, ACloseTellsTheUserOrReconnectsByItsCode) {
    open.play.ConnectToGame(open.game);
    open.ports.webSockets.Last().Accept();
    Settle();
    // A log still waiting for its answer cannot get one over a closed channel, so the close has to
    // drop it.
    logs.pendingLog = Log{};
    open.cameras.mainCamera.orthographicSize = 13;
    // Code 1000 with exactly this reason gives the app's own sentence with the game's name. With
    // another reason, such as "Server restart", the reason itself is shown, as
    // ACloseByItsCodeAndReason checks.
    open.ports.webSockets.Last().CloseWith(1000, "Connection Closed Normally");
    Settle();
    EXPECT_EQ(open.play.currentGame, nullptr);
    EXPECT_FALSE(logs.pendingLog);
    EXPECT_TRUE(connectionUi.IsActive());
    EXPECT_FALSE(loading.ActiveSelf());
    EXPECT_EQ(dialog.History(), (std::vector<std::string>{"You have been disconnected from \"Crypt\"."}));
    EXPECT_EQ(ran, "view connect disconnect ");
    EXPECT_EQ(open.cameras.mainCamera.orthographicSize, open.cameras.defaultZoomMain) << "reset on closing";

    // A lost connection and a server going away are tried again with the user left in the game, under
    // the cover and one notice, which says the server's reason when it gave one.
    struct Away {
        const char* what;
        std::function<void(testing::FakeWebSocketServer&)> close;
        std::string notice;
    };
    const Away aways[] = {
        {"lost", [](testing::FakeWebSocketServer& server) { server.Drop(); }, "Reconnecting…"},
        {"stopping",
         [](testing::FakeWebSocketServer& server) {
             // The reason holds markup on purpose. The notice must carry its opening angle
             // brackets in replaced form, so that the server's words are shown as text and do not
             // style the dialog. The line about reconnecting follows on a line of its own.
             server.CloseWith(1001, "The <b>server</b> is stopping.");
         },
         "The <lt>b>server<lt>/b> is stopping.\nReconnecting…"},
    };
    for (const Away& away : aways) {
        open.play.ConnectToGame(open.game);
        open.ports.webSockets.Last().Accept();
        Settle();
        // Counted after the game has opened, so the one channel more that is expected below is the
        // new try and nothing else.
        const std::size_t channels = open.ports.webSockets.Count();
        away.close(open.ports.webSockets.Last());
        Settle();
        // 1.2 seconds go by without an answer to the new try, and there must still be one new
        // channel, not a second one beside it.
        env.Frames(2, 0.6);
        EXPECT_EQ(open.play.currentGame, open.game) << away.what;
        EXPECT_EQ(open.ports.webSockets.Count(), channels + 1) << away.what;
        EXPECT_FALSE(connectionUi.IsActive()) << away.what;
        EXPECT_TRUE(loading.ActiveSelf()) << away.what;
        EXPECT_EQ(dialog.Message(), away.notice) << away.what;
        EXPECT_EQ(dialog.Buttons(), std::vector<std::string>{"Back to games"}) << away.what;
        // Accepting the new try opens the game again, and that takes the notice away without a
        // press of its button.
        open.ports.webSockets.Last().Accept();
        Settle();
        EXPECT_FALSE(dialog.IsShowing()) << away.what;
        // Closes the game so that the next pass starts with none open; otherwise its ConnectToGame
        // would be taken as a repeat.
        open.play.Disconnect();
        Settle();
    }
    EXPECT_TRUE(Logged(platform::LogKind::log, "reconnecting to game: Crypt"));
    // One message for the normal close and one notice for each of the two lost channels make
    // three. The Disconnect calls at the end of the passes therefore told the user nothing.
    EXPECT_EQ(dialog.History().size(), 3u);
}

// The text decides where an error goes: the unreachable network is shown to the user and not
// reported, while the other text is reported whole, line breaks included, and not shown.
TEST_F(PlayManagerTest, ErrorsGoToTheErrorListAndOnlyAnUnreachableNetworkIsShown) {
    open.play.ErrorReceived("Network unreachable.");
    EXPECT_TRUE(env.Reports().empty());
    open.play.ErrorReceived("handshake failed:\nunknown\n/");
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"handshake failed:\nunknown\n/"}));
    EXPECT_EQ(env.crashReporter.Messages(), (std::vector<std::string>{"handshake failed:\nunknown\n/"}));
    EXPECT_EQ(dialog.History(), (std::vector<std::string>{"Network unreachable."}));
}

TEST_F(PlayManagerTest, OneNoticeTellsOfTheTriesUntilTheGameOpensAndGoesThenButNoOtherDialogDoes) {
    // The server is down: the game is tried again, a second later, then two, under one notice.
    open.play.ConnectToGame(open.game);
    // The channel never opens here, unlike a Drop, which ends one that was open; the notice
    // therefore speaks of connecting and not of reconnecting.
    open.ports.webSockets.Last().Refuse("Connection refused");
    Settle();
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.Message(), "Cannot connect to the game. Trying again…");
    EXPECT_TRUE(loading.ActiveSelf());
    env.Frames(2, 0.6);
    ASSERT_EQ(open.ports.webSockets.Count(), 2u);
    open.ports.webSockets.Last().Refuse("Connection refused");
    Settle();
    // Two frames of 0.6 make 1.2 seconds, enough for the first wait of one second but not for the
    // second of two. The next pair brings it to 2.4, and the third channel appears.
    env.Frames(2, 0.6);
    EXPECT_EQ(open.ports.webSockets.Count(), 2u) << "the second wait is longer";
    env.Frames(2, 0.6);
    ASSERT_EQ(open.ports.webSockets.Count(), 3u);
    // The second refusal keeps the notice that is already up, so the history does not grow with
    // the number of tries.
    EXPECT_EQ(dialog.History().size(), 1u);
    EXPECT_EQ(env.Reports().size(), 2u) << "the error list has what the system said";
    open.ports.webSockets.Last().Accept();
    Settle();
    // The disconnect listeners run for each refused try, although no connect came before. They
    // have to cope with a disconnect from a game that never opened.
    EXPECT_EQ(ran, "disconnect disconnect view connect ");
    EXPECT_FALSE(dialog.IsShowing()) << "the notice is gone once the game opens";
    EXPECT_FALSE(connectionUi.IsActive());

    // Back to games while a try is on its way gives the game up: nothing is tried again.
    open.ports.webSockets.Last().Drop();
    Settle();
    // A game that was open is tried again at once: Settle alone brings the fourth channel, without
    // the long frames that the refused tries needed.
    ASSERT_EQ(open.ports.webSockets.Count(), 4u);
    EXPECT_EQ(dialog.Message(), "Reconnecting…");
    dialog.Press(0);
    Settle();
    // Six seconds, longer than both waits seen above, so a try that was still scheduled would show
    // up as a fifth channel.
    env.Frames(10, 0.6);
    EXPECT_EQ(open.ports.webSockets.Count(), 4u);
    EXPECT_EQ(open.play.currentGame, nullptr);
    EXPECT_TRUE(connectionUi.IsActive());
    EXPECT_FALSE(loading.ActiveSelf());
    EXPECT_FALSE(dialog.IsShowing());

    // A close with a reason is told and not tried again; opening the game later takes it away too.
    open.play.ConnectToGame(open.game);
    env.Frames(2, 0.6); // the try given up counts as failed
    ASSERT_EQ(open.ports.webSockets.Count(), 5u);
    open.ports.webSockets.Last().Accept();
    Settle();
    // The reason is what the user reads here. Code 4001 without a reason closes the game silently,
    // as the table in ACloseByItsCodeAndReason shows.
    open.ports.webSockets.Last().CloseWith(4000, "The game was deleted.");
    Settle();
    EXPECT_EQ(dialog.Message(), "The game was deleted.");
    EXPECT_TRUE(connectionUi.IsActive());
    open.play.ConnectToGame(open.game);
    open.ports.webSockets.Last().Accept();
    Settle();
    EXPECT_FALSE(dialog.IsShowing());

    // A dialog shown after the notice is not the notice's: it stays, unanswered.
    open.ports.webSockets.Last().Drop();
    Settle();
    // The try made at once after the drop fails too, so the manager is now waiting out a second
    // under its notice. The 1.2 seconds below let the next try start, and that is the one
    // accepted.
    open.ports.webSockets.Last().Refuse("Connection refused");
    Settle();
    bool answered = false;
    // This prompt takes the notice's place on the same dialog. When the game opens, the manager
    // must tell the two apart, or it would take away a question the user has not answered.
    DialogView::Prompt("Your turn.", [&] { answered = true; });
    env.Frames(2, 0.6);
    open.ports.webSockets.Last().Accept();
    Settle();
    EXPECT_TRUE(open.play.currentGame);
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_EQ(dialog.Message(), "Your turn.");
    EXPECT_FALSE(answered);
    // The prompt's answer still reaches its own callback, so the reopened game has left it in
    // working order.
    dialog.Press(0);
    EXPECT_TRUE(answered);
}

TEST_F(PlayManagerTest, OpeningAnotherGameNeverReconnectsToTheFirstAndAnotherObjectOfTheOpenGameReopensIt) {
    open.play.ConnectToGame(open.game);
    open.ports.webSockets.Last().Accept();
    Settle();
    // Something on the board of the first game, to show later that the second game does not
    // inherit it.
    open.Place("100000001", open.ann);
    auto other = std::make_shared<Game>(*open.game);
    other->id = "g-2";
    other->name = "Keep";
    open.play.ConnectToGame(other);
    EXPECT_TRUE(Logged(platform::LogKind::log, "disconnecting from game: Crypt"));
    EXPECT_TRUE(loading.ActiveSelf());
    EXPECT_EQ(LoadingView::WaitingFor(), "Closing Crypt...");
    EXPECT_EQ(open.play.currentGame, open.game) << "the first stays open until its channel has closed";
    // The old channel ends as a dropped one would: still the waiting game opens, not the old one.
    open.play.Disconnected(1006, "");
    EXPECT_EQ(ran, "view connect disconnect ");
    EXPECT_FALSE(Logged(platform::LogKind::log, "reconnecting to game: Crypt"));
    EXPECT_EQ(open.play.currentGame, other);
    EXPECT_EQ(open.models.GetEntity("100000001"), nullptr) << "opened from a cleared state";
    EXPECT_TRUE(dialog.History().empty());
    open.ports.webSockets.Last().Accept();
    Settle();

    // A reloaded games list gives another object of the open game: it is opened afresh.
    const std::size_t channels = open.ports.webSockets.Count();
    // Games are told apart by object here, not by id. The same pointer given twice is a repeat and
    // opens nothing, while this copy, also "g-2", closes the open channel and opens one more.
    open.play.ConnectToGame(std::make_shared<Game>(*other));
    Settle();
    EXPECT_NE(open.play.currentGame, other);
    EXPECT_EQ(open.play.currentGame->id, "g-2");
    EXPECT_EQ(open.ports.webSockets.Count(), channels + 1);
}

TEST_F(PlayManagerTest, ACloseByItsCodeAndReason) {
    struct Case {
        std::int32_t code;
        std::string reason;
        std::vector<std::string> prompts;
    };
    for (const Case& close : std::vector<Case>{
             {1000, "Connection Closed Normally", {"You have been disconnected from \"Crypt\"."}},
             {1000, "Server restart", {"Server restart"}},
             {4001, "", {}},
         }) {
        SCOPED_TRACE(close.reason);
        // The history keeps growing from case to case, so only the part after this point belongs
        // to the current one: the second case starts with one entry and compares from index 1.
        const auto before = static_cast<std::ptrdiff_t>(dialog.History().size());
        // Set by hand, as the previous case ended with no game; no channel is needed because
        // Disconnected is called directly.
        open.play.currentGame = open.game;
        open.play.Disconnected(close.code, close.reason);
        EXPECT_EQ(open.play.currentGame, nullptr);
        EXPECT_TRUE(connectionUi.IsActive());
        EXPECT_EQ(std::vector<std::string>(dialog.History().begin() + before, dialog.History().end()),
                  close.prompts);
    }
    EXPECT_TRUE(Logged(platform::LogKind::log, "disconnected from game: Crypt"));
}

TEST_F(PlayManagerTest, OnlySkippingPlaybackKeepsTheCoverUpWhileLogsArriveAndAfterTheLast) {
    ScreenPort::Get().ShowLoading("Catching up on the game...");
    logs.playbackSpeed = LogManager::PlaybackSpeedValue::skip;
    // An empty batch is enough, because the playback speed decides about the cover: the same call
    // with play, further down, takes it off.
    open.play.LogsReceived({});
    EXPECT_TRUE(loading.ActiveSelf());
    // The last log's arrival leaves the cover to the skip, which takes it off once the board shows
    // what the logs did.
    open.play.DoneReceived();
    EXPECT_TRUE(loading.ActiveSelf());

    ScreenPort::Get().ShowLoading("Catching up on the game...");
    logs.playbackSpeed = LogManager::PlaybackSpeedValue::play;
    open.play.LogsReceived({});
    EXPECT_FALSE(loading.ActiveSelf());
    // LogsReceived has just taken the cover off, so it is put up again to see what DoneReceived
    // does by itself.
    ScreenPort::Get().ShowLoading("Opening Crypt...");
    open.play.DoneReceived();
    EXPECT_FALSE(loading.ActiveSelf());
}

// Without a network the attempt ends at once and is not repeated, unlike a refused one. The
// current game has to be cleared, or the second ConnectToGame with the same object would be taken
// as a repeat.
TEST_F(PlayManagerTest, WithoutANetworkTheGameIsGivenUpSoTheSameGameOpensOnTheNextAttempt) {
    open.ports.reachability.SetInternetReachable(false);
    open.play.ConnectToGame(open.game);
    Settle();
    EXPECT_EQ(open.play.currentGame, nullptr);
    EXPECT_FALSE(loading.ActiveSelf());
    EXPECT_TRUE(connectionUi.IsActive());
    EXPECT_EQ(dialog.History(), std::vector<std::string>{"Network unreachable."});

    open.ports.reachability.SetInternetReachable(true);
    open.play.ConnectToGame(open.game);
    EXPECT_EQ(open.play.currentGame, open.game);
    // The first attempt opened no channel at all, so this is the first one.
    ASSERT_EQ(open.ports.webSockets.Count(), 1u);
    open.ports.webSockets.Last().Accept();
    Settle();
    EXPECT_FALSE(connectionUi.IsActive());
}

TEST_F(PlayManagerTest, AKickAnswerReplacesTheGameOnlyWhileTheSameGameIsOpen) {
    // One entry for each answered call: empty for success, otherwise the error text.
    std::vector<std::optional<std::string>> answers;
    const auto answered = [&](std::optional<std::string> error) {
        answers.push_back(std::move(error));
    };
    // The game as the server knows it after the kick: nobody is left in it, and it has no field
    // for the minutes set on the open game below.
    const std::string kicked = R"({"id":"g-1","name":"Crypt","dm_player_id":"gm-1","players":[]})";
    SignInOnServer();
    open.play.currentGame = open.game;
    open.game->skipAfterMinutes = 120;

    open.play.Kick(open.bob, answered);
    Answer(200, kicked);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::nullopt);
    ASSERT_TRUE(open.play.currentGame);
    // The answer brings a new object in place of the old one, so a pointer to the game taken
    // before the kick no longer points to the open one.
    EXPECT_NE(open.play.currentGame, open.game);
    EXPECT_TRUE(open.play.currentGame->players.empty());
    // The server's record carries no play state: the open game keeps its own.
    EXPECT_EQ(open.play.currentGame->skipAfterMinutes, 120);

    // Another game was opened while the server answered: it stays.
    open.play.Kick(open.bob, answered);
    // The switch happens between the request and its answer. The answer is about "g-1" while "g-2"
    // is open, so it must not be put in its place.
    auto other = std::make_shared<Game>(*open.game);
    other->id = "g-2";
    open.play.currentGame = other;
    Answer(200, kicked);
    EXPECT_EQ(open.play.currentGame, other);

    open.play.Kick(open.bob, answered);
    Answer(403, "not the GM");
    // Three answers for three calls: the second caller was told as well, although its answer
    // replaced no game.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2], "not the GM");
    EXPECT_EQ(open.play.currentGame, other);
}

TEST_F(PlayManagerTest, AChangeOfGmAnsweredAfterAnotherGameOpenedLeavesThatGameOpen) {
    SignInOnServer();
    open.play.ConnectToGame(open.game);
    open.ports.webSockets.Last().Accept();
    Settle();
    open.play.ChangeGM(open.ann);
    auto other = std::make_shared<Game>(*open.game);
    other->id = "g-2";
    // Set directly while the request for "g-1" is still waiting. A successful change of GM closes
    // the game it was made for, and this one must not be closed in its stead.
    open.play.currentGame = other;
    Answer(200, R"({"id":"g-1","name":"Crypt","dm_player_id":"p-ann"})");
    Settle();
    EXPECT_EQ(open.play.currentGame, other);
    EXPECT_FALSE(loading.ActiveSelf());
}

TEST_F(PlayManagerTest, AFailedChangeOfGmIsToldAndASuccessfulOneClosesTheGame) {
    SignInOnServer();
    open.play.ConnectToGame(open.game);
    open.ports.webSockets.Last().Accept();
    Settle();
    open.play.ChangeGM(open.ann);
    EXPECT_TRUE(loading.ActiveSelf());
    // The server's text ends up in the dialog behind a fixed beginning, and the game stays open,
    // so the same change can be asked for again below.
    Answer(400, "no such player");
    EXPECT_FALSE(loading.ActiveSelf());
    EXPECT_EQ(dialog.History(), std::vector<std::string>{"An error occured: no such player"});
    EXPECT_EQ(open.play.currentGame, open.game);

    open.play.ChangeGM(open.ann);
    Answer(200, R"({"id":"g-1","name":"Crypt","dm_player_id":"p-ann"})");
    Settle();
    EXPECT_EQ(open.play.currentGame, nullptr);
    EXPECT_TRUE(connectionUi.IsActive());
    // The game closes through the usual disconnect, which runs its listeners once; the failed
    // change before it ran none.
    EXPECT_EQ(ran, "view connect disconnect ");
}

TEST_F(PlayManagerTest, SignOutForgetsTheGameWithoutTheDisconnectCallbacks) {
    open.play.currentGame = open.game;
    // The game waiting for a close has to be forgotten as well, or a later close could still open
    // it after the user has signed out.
    open.play.connectToGameOnDisconnect = open.game;
    open.play.HandleSignOut();
    EXPECT_EQ(open.play.currentGame, nullptr);
    EXPECT_EQ(open.play.connectToGameOnDisconnect, nullptr);
    EXPECT_TRUE(connectionUi.IsActive());
    EXPECT_EQ(ran, "");
}

} // namespace
} // namespace talemoot
