// The GM's hints on a tiled map as players come and things are placed, the game menu's feedback
// dialog, and the version check that switching to the beta channel brings, with real input
// against the local server.
#include "AppWindow.h"
#include "integration/ClientProcess.h"
#include "play/PlayManager.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "screens/common/MenuButton.h"
#include "server/TestServer.h"
#include "sync/Game.h"
#include "ui/Button.h"

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;

using testing::ScreenSize;

// Meant for polling: with no dialog yet, or a hidden one, the answer is false. The text must match
// whole, markup included, so a dialog with another message does not count.
bool ShowsMessage(const std::string& text) {
    const DialogView* dialog = DialogView::Instance();
    return dialog != nullptr && dialog->IsShowing() && dialog->Message() == text;
}

// Each test runs once for every screen size listed at the end of the file. The server is declared
// before the window, which needs its origin.
class GameHintsFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

// The GM's floor is drawn from a second device of hers, so the app's GM stays the game's only
// player until piet joins.
TEST_P(GameHintsFlow, TheInviteBubbleThenThePlaceThingsHintUntilSomethingIsPlacedAndTheMenuOpensFeedback) {
    // A fatal assertion inside a helper only returns from that helper. The wrapper stops the test
    // here too, before currentGame is dereferenced.
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
    const Game& game = *window.Object<PlayManager>().currentGame;
    // The id and the invite code are copied out because the command-line devices need them to find
    // the game.
    const std::string gameId = game.id;
    const std::string code = game.invite_code;
    const MenuButton& menuButton = window.Object<MenuButton>();
    // The paths are taken from the live widgets, so they hold for both screen sizes.
    const std::string bubble = menuButton.notificationBubble.Path();
    const std::string hint = window.Object<BottomPanel>().addTab->background.Path() + "/EntityPrompt";

    integration::ClientProcess gmDevice("gm", server.Port());
    gmDevice.Ok("signin gm@example.com secret1");
    // She signs in rather than up because the app has already made this account, and connects by
    // id because the game is already hers.
    gmDevice.Ok("connect " + gameId);
    // Drawing the floor is what makes the map a tiled one, and the invite bubble is awaited only
    // after it.
    gmDevice.Ok("draw 0 0 6 6 stone_floor:0:");
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(menuButton.inviteNotification.Path()); }))
        << "alone on a tiled map";
    EXPECT_EQ(window.LabelText(bubble + "/Text"),
              "Nobody else is here yet: invite your players from the menu.");
    // The two hints take turns: while the GM is alone only the invitation shows, and once a second
    // player has come only the prompt to place things.
    EXPECT_FALSE(window.Shows(hint));
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("hints-invite"));

    integration::ClientProcess joiner("piet", server.Port());
    joiner.Ok("signup piet@example.com secret1");
    // Joining with the code answers with the game's id, which shows that piet has come into the
    // same game.
    EXPECT_EQ(joiner.Ok("join " + code), gameId);
    joiner.Ok("connect " + gameId);
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(hint); })) << "a second player came";
    EXPECT_EQ(window.LabelText(hint + "/Text"), "Place monsters and things from here.");
    EXPECT_FALSE(window.Shows(menuButton.inviteNotification.Path()));
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("hints-place-things"));

    gmDevice.Ok(R"j(records [{"type":"place","model":"goblin","entity_id":"100000002","position":"2,2"}])j");
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(hint); })) << "a goblin is on the map";
    // The hint has gone by now. The extra half second would catch it coming back, or the
    // invitation returning in its place.
    window.RunFor(500);
    EXPECT_FALSE(window.Shows(hint));
    EXPECT_FALSE(window.Shows(menuButton.inviteNotification.Path()));

    ASSERT_TRUE(window.OpenMenu());
    ASSERT_TRUE(window.Click(menu + "Feedback"));
    ASSERT_TRUE(window.RunUntil([&] { return ShowsMessage("<b>Feedback</b>"); }));
    // The order is checked too, since the dialog is closed by position: button 4, counted from 0,
    // is Cancel.
    EXPECT_EQ(testing::DialogButtonLabels(window),
              (std::vector<std::string>{"Reddit", "Discord", "View Backlog",
                                        "Report Bugs / Contact Developers", "Cancel"}));
    window.Save(window.Grab(), QStringLiteral("hints-menu-feedback"));
    ASSERT_TRUE(window.Click(testing::DialogButton(4)));
    EXPECT_TRUE(window.RunUntil([&] { return !ShowsMessage("<b>Feedback</b>"); }));
}

// Passes every byte between the app and the server both ways, and keeps what the app sent on each
// connection, so a test can count the app's requests.
class RecordingRelay {
public:
    // No port is given, so the system picks a free one, which Origin reads back. One signal may
    // stand for several waiting connections, so the loop takes them until none is left.
    explicit RecordingRelay(quint16 serverPort) {
        EXPECT_TRUE(listener.listen(QHostAddress::LocalHost));
        QObject::connect(&listener, &QTcpServer::newConnection, [this, serverPort] {
            while (QTcpSocket* app = listener.nextPendingConnection()) {
                Pass(*app, serverPort);
            }
        });
    }
    QString Origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(listener.serverPort()); }

    // How many times the app has sent the request line's start so far.
    int Count(const QByteArray& request) const {
        // The search runs over all the bytes kept for a connection, not over single reads, so a
        // request that arrives as "GET /prod/ver" and "sion " still counts once. Nothing is ever
        // dropped from the record, so the count only grows and tests compare it with an earlier
        // one.
        int count = 0;
        for (const auto& sent : sentByApp) {
            count += static_cast<int>(sent->count(request));
        }
        return count;
    }

private:
    void Pass(QTcpSocket& app, quint16 serverPort) {
        // The upstream socket is a child of the app's socket and is deleted with it.
        auto* upstream = new QTcpSocket(&app);
        // The buffer is shared by the handler and by sentByApp, so the requests of a closed
        // connection go on counting.
        auto sent = std::make_shared<QByteArray>();
        auto waiting = std::make_shared<QByteArray>();
        sentByApp.push_back(sent);
        // The app may send before the connection to the server is up. Those bytes are held in
        // waiting and written out on connected, ahead of anything that comes later, so the server
        // reads them in the order sent.
        QObject::connect(&app, &QTcpSocket::readyRead, [&app, upstream, sent, waiting] {
            const QByteArray bytes = app.readAll();
            sent->append(bytes);
            if (upstream->state() == QAbstractSocket::ConnectedState) {
                upstream->write(bytes);
            } else {
                waiting->append(bytes);
            }
        });
        QObject::connect(upstream, &QTcpSocket::connected, [upstream, waiting] {
            upstream->write(*waiting);
            waiting->clear();
        });
        QObject::connect(upstream, &QTcpSocket::readyRead,
                         [&app, upstream] { app.write(upstream->readAll()); });
        // When either side closes, the other is closed too. disconnectFromHost first sends what is
        // still to be written, so the end of an answer is not cut off.
        QObject::connect(upstream, &QTcpSocket::disconnected, [&app] { app.disconnectFromHost(); });
        QObject::connect(&app, &QTcpSocket::disconnected, [&app, upstream] {
            upstream->disconnectFromHost();
            // The deletion is deferred because this runs inside a signal of the very socket that
            // is to go.
            app.deleteLater();
        });
        // Connecting comes last, when every handler is in place.
        upstream->connectToHost(QHostAddress::LocalHost, serverPort);
    }

    QTcpServer listener;
    std::vector<std::shared_ptr<QByteArray>> sentByApp;
};

// The app is given the relay's origin instead of the server's, so all that it asks of that origin
// passes through the counter. The declaration order follows from this: the relay needs the
// server's port and the window needs the relay's origin.
class BetaCheckFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }
    // The space after the path ends it, so a request for a longer path that begins the same way is
    // not counted.
    int VersionChecks() const { return relay.Count("GET /prod/version "); }
    // Starts from the games list and stops at the first step that fails. True means that the beta
    // toggle is on screen and can be clicked.
    bool OpenSettings() {
        return window.Click(games + "Header/AccountButton") && window.Click(account + "Settings") &&
               window.RunUntil([&] { return window.Shows(settings + "Beta/Toggle"); });
    }

    const std::string settings = "Canvas/Lobby/SettingsView/Column/";
    server::testing::TestServer server;
    RecordingRelay relay{server.Port()};
    testing::AppWindow window{relay.Origin(), GetParam().width, GetParam().height};
};

TEST_P(BetaCheckFlow, ClosingTheSettingsWithTheBetaSwitchedOnChecksTheVersionOnce) {
    ASSERT_TRUE(window.SignUpAs("beta@example.com"));
    window.RunFor(500);
    // The app may have checked the version already while starting, so later counts are measured
    // from here: with 1 check at the start, exactly 2 are expected at the end.
    const int atStart = VersionChecks();

    // The first round leaves the switch alone. It shows that closing the settings does not by
    // itself bring a check.
    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(window.Click(settings + "Close"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(account + "Settings"); }));
    // A check that should not happen cannot be waited for, so the test gives it a second to turn
    // up before counting.
    window.RunFor(1000);
    EXPECT_EQ(VersionChecks(), atStart) << "closed with the beta off";

    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(window.Click(settings + "Beta/Toggle"));
    window.RunFor(1000);
    EXPECT_EQ(VersionChecks(), atStart) << "not while the settings are open";
    ASSERT_TRUE(window.Click(settings + "Close"));
    ASSERT_TRUE(window.RunUntil([&] { return VersionChecks() == atStart + 1; })) << VersionChecks();
    // The count has just reached one more than at the start. The further wait would let a second
    // check show itself.
    window.RunFor(1500);
    EXPECT_EQ(VersionChecks(), atStart + 1) << "once";
}

// One narrow and one wide screen. SizeName gives each run its own readable name.
INSTANTIATE_TEST_SUITE_P(Sizes, GameHintsFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

INSTANTIATE_TEST_SUITE_P(Sizes, BetaCheckFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
