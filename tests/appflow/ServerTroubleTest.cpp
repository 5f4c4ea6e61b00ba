/*
 * Takes the server away from the running app in several ways and checks what the user is told
 * meanwhile. One group stops it before a game is opened, another stops or kills it while a game is
 * open, and the last test uses a listener that never replies. The tests count entries in the
 * dialog history and in the log before the trouble starts and compare later, which shows that
 * repeated tries stay under a single notice. Where the server comes back, the game must open again
 * with no dialog left over it.
 */
#include "AppWindow.h"
#include "play/PlayManager.h"
#include "screens/common/DialogView.h"
#include "server/TestServer.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"

#include <QElapsedTimer>
#include <QtNetwork/QTcpServer>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;

// The account gm@example.com with its game "Crypt", made on the server as another device would.
void MakeCrypt(server::testing::TestServer& server) {
    // ASSERT_EQ returns from this function only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    const server::testing::Account gm = server.SignUp(QStringLiteral("gm@example.com"));
    ASSERT_EQ(
        server.Call(gm, "POST", QStringLiteral("games/"), {{QStringLiteral("name"), QStringLiteral("Crypt")}})
            .status,
        200);
}

// The window is a pointer because each test first has to prepare the server, or the silent
// listener, that the window connects to. It is null if that preparation fails, which is why
// TearDown tests it.
class ServerTrouble : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure() && window) {
            window->PrintState();
        }
    }

    // Waits for the version check to get out of the way, then signs in on the sign-in form.
    void SignIn(const std::string& email) {
        // The sign-up form can already show while the upgrade view lies over it, so both
        // conditions must hold at once before anything is clicked.
        ASSERT_TRUE(window->RunUntil(
            [&] { return window->Shows(signUp + "Email") && !window->Shows("Canvas/Lobby/UpgradeView"); }));
        ASSERT_TRUE(window->Click(signUp + "SignIn"));
        ASSERT_TRUE(window->Type(signIn + "Email", email));
        ASSERT_TRUE(window->Type(signIn + "Password", "secret1"));
        ASSERT_TRUE(window->Click(signIn + "SignIn"));
    }

    std::unique_ptr<testing::AppWindow> window;
};

TEST_F(ServerTrouble, AGameOpenedWhileTheServerIsDownIsTriedUnderOneNoticeUntilGivenUpOrOpened) {
    server::testing::TestServer server;
    ASSERT_NO_FATAL_FAILURE(MakeCrypt(server));
    window = std::make_unique<testing::AppWindow>(server.Origin(), 390, 844);
    SignIn("gm@example.com");
    const std::string play = games + "GamesList/Row0/Footer/PlayButton";
    ASSERT_TRUE(window->RunUntil([&] { return window->Shows(play); }));
    const std::string notice = "Cannot connect to the game. Trying again\u2026";

    // The server has ended before Play is clicked, so the very first attempt to connect already
    // fails.
    ASSERT_EQ(server.Stop(), 0);
    // Everything told later is measured from this count: one outage must add one entry, however
    // many tries fail in it.
    const std::size_t told = window->app->dialog.History().size();
    ASSERT_TRUE(window->Click(play));
    ASSERT_TRUE(window->RunUntil([&] { return window->Shows(dialogOk); }));
    EXPECT_TRUE(window->Shows("Canvas/Loading"));
    // The dialog has this one button, so the clicks on dialogOk below press "Back to games".
    EXPECT_EQ(window->app->dialog.Buttons(), std::vector<std::string>{"Back to games"});
    const QImage failure = window->Grab();
    window->Save(failure, QStringLiteral("server-down"));
    EXPECT_TRUE(testing::NotUniform(failure, window->PixelsOf(dialogOk)));
    // The next tries fail too, under the same notice.
    const auto tries = [&] {
        // The line is matched whole and over the entire log, so the result only grows. It is
        // compared with an earlier value or a minimum.
        const std::vector<std::string> lines = window->log.Texts(platform::LogKind::log);
        return std::count(lines.begin(), lines.end(), "reconnecting to game: Crypt");
    };
    ASSERT_TRUE(window->RunUntil([&] { return tries() >= 2; }));
    EXPECT_EQ(window->app->dialog.History().size(), told + 1);
    EXPECT_EQ(window->app->dialog.History().back(), notice);

    // Back to games gives the game up: the lobby, and nothing more is tried.
    ASSERT_TRUE(window->Click(dialogOk));
    ASSERT_TRUE(window->RunUntil([&] { return !window->Shows("Canvas/Loading"); }));
    // The number of tries is frozen here. Any retry still pending would raise it during the 2.5
    // seconds that follow.
    const auto given = tries();
    window->RunFor(2500);
    EXPECT_EQ(tries(), given);
    EXPECT_FALSE(window->app->dialog.IsShowing());
    EXPECT_TRUE(window->Shows(play));

    // Tried again, the game opens once the server is back, and the notice goes with the outage.
    ASSERT_TRUE(window->Click(play));
    ASSERT_TRUE(window->RunUntil([&] { return window->Shows(dialogOk); }));
    // The server starts only after the notice shows, so the second opening surely meets the outage
    // too. That is why the history ends at told + 2.
    server.Start();
    // The app opens the game on a later try of its own, with no further click, so the wait is
    // given 30 seconds.
    ASSERT_TRUE(window->RunUntil([&] { return window->ShowsGame(); }, 30000));
    ASSERT_NE(window->app->play.currentGame, nullptr);
    EXPECT_EQ(window->app->play.currentGame->name, "Crypt");
    // A late failure from the outage gets a moment to appear before the dialog is checked.
    window->RunFor(200);
    EXPECT_FALSE(window->app->dialog.IsShowing());
    EXPECT_FALSE(window->Shows(dialogOk)) << "no failure of the outage is left over the open game";
    EXPECT_FALSE(window->Shows("Canvas/Loading"));
    EXPECT_EQ(window->app->dialog.History().size(), told + 2);
    EXPECT_EQ(window->app->dialog.History().back(), notice);
}

// How the server goes away while a game is open, and the one notice the user is shown meanwhile.
struct Outage {
    // Becomes part of the test's name and of the screenshot's file name, so it may hold only
    // letters, digits and underscores.
    const char* name;
    bool crash;
    std::string notice;
};

// Each run pairs one kind of outage with one screen size. The window starts empty and is made in
// the test, after the account and its game exist on the server.
class ServerAway : public ::testing::TestWithParam<std::tuple<Outage, testing::ScreenSize>> {
protected:
    void TearDown() override {
        if (HasFailure() && window) {
            window->PrintState();
        }
    }

    // The dialogs shown since the given count of them.
    std::vector<std::string> ShownSince(std::size_t count) const {
        const std::vector<std::string>& history = window->app->dialog.History();
        // The count is capped at the history's length so the start never passes the end: 2 of 3
        // entries gives the last one, and 5 of 3 gives none.
        return {history.begin() + static_cast<std::ptrdiff_t>(std::min(count, history.size())),
                history.end()};
    }

    // Counts the closes since the window started; the test compares it with the value from before
    // the outage.
    std::size_t ClosesLogged() const {
        std::size_t closes = 0;
        for (const std::string& line : window->log.Texts(platform::LogKind::log)) {
            closes += line.starts_with("websocket closed.") ? 1u : 0u;
        }
        return closes;
    }

    std::unique_ptr<testing::AppWindow> window;
};

TEST_P(ServerAway, TheGameSaysItReconnectsWhileTheServerIsAwayAndIsBackOnceItReturns) {
    const auto& [outage, size] = GetParam();
    server::testing::TestServer server;
    ASSERT_NO_FATAL_FAILURE(MakeCrypt(server));
    window = std::make_unique<testing::AppWindow>(server.Origin(), size.width, size.height);
    ASSERT_TRUE(window->SignInAndOpenFirstGame("gm@example.com"));
    ASSERT_TRUE(window->RunUntil([&] { return !window->Shows("Canvas/Loading"); }));
    // Both counts are taken with the game fully open and the server still up, so all that is added
    // later belongs to the outage.
    const std::size_t told = window->app->dialog.History().size();
    const std::size_t closes = ClosesLogged();

    // An orderly stop and a kill lead to different notices: after a stop the text first says that
    // the server is stopping, after a kill it only says that the app reconnects.
    if (outage.crash) {
        server.Kill();
    } else {
        ASSERT_EQ(server.Stop(), 0);
    }
    ASSERT_TRUE(window->RunUntil([&] { return window->app->dialog.IsShowing(); }));
    EXPECT_EQ(window->app->dialog.Message(), outage.notice);
    EXPECT_EQ(window->app->dialog.Buttons(), std::vector<std::string>{"Back to games"});
    // Tries that find nobody there come and go under the one notice; the lobby stays hidden.
    ASSERT_TRUE(window->RunUntil([&] { return ClosesLogged() >= closes + 3; }, 20000));
    window->RunFor(200);
    EXPECT_FALSE(window->Shows("Canvas/Lobby"));
    EXPECT_TRUE(window->Shows("Canvas/Loading"));
    EXPECT_EQ(ShownSince(told), std::vector<std::string>{outage.notice});
    const QImage away = window->Grab();
    window->Save(away, QStringLiteral("reconnecting-%1").arg(QString::fromUtf8(outage.name)));
    EXPECT_TRUE(testing::NotUniform(away, window->PixelsOf("Canvas/Dialog/Panel")));
    // The error list keeps what the system said.
    EXPECT_NE(ErrorLogger::instance->FullText().find("Connection refused"), std::string::npos)
        << ErrorLogger::instance->FullText();

    server.Start();
    // The three conditions are tested together, since the menu button alone could show while the
    // loading view or the notice is still up.
    ASSERT_TRUE(window->RunUntil(
        [&] {
            return window->Shows(menuButton) && !window->Shows("Canvas/Loading") &&
                   !window->app->dialog.IsShowing();
        },
        40000));
    window->RunFor(500);
    ASSERT_NE(window->app->play.currentGame, nullptr);
    EXPECT_EQ(window->app->play.currentGame->name, "Crypt");
    EXPECT_FALSE(window->Shows("Canvas/Lobby"));
    EXPECT_FALSE(window->Shows(dialogOk)) << "nothing of the outage is left over the open game";
    EXPECT_EQ(ShownSince(told), std::vector<std::string>{outage.notice});
}

// Combine crosses two outages with two sizes, which makes four tests.
INSTANTIATE_TEST_SUITE_P(
    Outages, ServerAway,
    ::testing::Combine(::testing::Values(Outage{"Stop", false, "The server is stopping.\nReconnecting…"},
                                         Outage{"Kill", true, "Reconnecting…"}),
                       ::testing::Values(testing::ScreenSize{390, 844}, testing::ScreenSize{1280, 800})),
    [](const auto& outage) {
        // Test names must be unique, so both the outage and the size go into them.
        return std::string(std::get<0>(outage.param).name) + "_" +
               testing::SizeName(std::get<1>(outage.param));
    });

TEST_F(ServerTrouble, AServerThatNeverAnswersFailsTheVersionCheckAtTheTimeLimitAndTheAppGoesOn) {
    // It takes every connection and reads nothing from it.
    QTcpServer silent;
    // Port 0 lets the system pick a free port, which is read back for the window's address.
    // Connections succeed, so only the time limit can end a request.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    constexpr int limitMs = 1000;
    // Started before the window is made, so the measured time covers the whole version check and
    // cannot come out shorter than the limit.
    QElapsedTimer started;
    started.start();
    window =
        std::make_unique<testing::AppWindow>(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()),
                                             390, 844, std::chrono::milliseconds(limitMs));
    ASSERT_TRUE(window->RunUntil([&] { return window->Shows(dialogOk); }));
    const qint64 waitedMs = started.elapsed();
    // The lower bound tells a timeout from a connection refused at once; the upper one, 1000 +
    // 4000 ms, leaves room for starting the app.
    EXPECT_GE(waitedMs, limitMs);
    EXPECT_LT(waitedMs, limitMs + 4000);
    ASSERT_FALSE(window->app->dialog.History().empty());
    EXPECT_EQ(window->app->dialog.History().back(),
              "Error checking for latest version: The server did not answer in time.");
    // The dialog has to be closed before the forms can be used, and the next wait for dialogOk
    // must see a new one.
    ASSERT_TRUE(window->Click(dialogOk));
    EXPECT_FALSE(window->Shows("Canvas/Lobby/UpgradeView"));

    // The forms work; a sign-in fails in the same time and leaves the form as it was.
    SignIn("gm@example.com");
    ASSERT_TRUE(window->RunUntil([&] { return window->Shows(dialogOk); }));
    EXPECT_EQ(window->app->dialog.History().back(), "The server did not answer in time.");
    ASSERT_TRUE(window->Click(dialogOk));
    EXPECT_FALSE(window->Shows("Canvas/Loading"));
    // After the failure the form is still up with the address typed in, so the user can simply try
    // again.
    EXPECT_TRUE(window->Shows(signIn + "Email"));
    EXPECT_EQ(window->LabelText(signIn + "Email"), "gm@example.com");
}

} // namespace
} // namespace talemoot
