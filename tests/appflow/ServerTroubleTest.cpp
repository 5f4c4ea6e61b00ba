#include "AppWindow.h"
#include "play/PlayManager.h"
#include "screens/common/DialogView.h"
#include "server/TestServer.h"

#include <QElapsedTimer>
#include <QtNetwork/QTcpServer>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace talemoot {
namespace {

using namespace testing::paths;

class ServerTrouble : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure() && window) {
            window->PrintState();
        }
    }

    // Waits for the version check to get out of the way, then signs in on the sign-in form.
    void SignIn(const std::string& email) {
        ASSERT_TRUE(window->RunUntil(
            [&] { return window->Shows(signUp + "Email") && !window->Shows("Canvas/Lobby/UpgradeView"); }));
        ASSERT_TRUE(window->Click(signUp + "SignIn"));
        ASSERT_TRUE(window->Type(signIn + "Email", email));
        ASSERT_TRUE(window->Type(signIn + "Password", "secret1"));
        ASSERT_TRUE(window->Click(signIn + "SignIn"));
    }

    std::unique_ptr<testing::AppWindow> window;
};

TEST_F(ServerTrouble, AFailureShownWhileTheServerIsDownCanBeAnsweredAndGoesOnceTheGameOpens) {
    server::testing::TestServer server;
    const server::testing::Account gm = server.SignUp(QStringLiteral("gm@example.com"));
    ASSERT_EQ(
        server.Call(gm, "POST", QStringLiteral("games/"), {{QStringLiteral("name"), QStringLiteral("Crypt")}})
            .status,
        200);
    window = std::make_unique<testing::AppWindow>(server.Origin(), 390, 844);
    SignIn("gm@example.com");
    ASSERT_TRUE(window->RunUntil([&] { return window->Shows(games + "GamesList/Row0/Footer/PlayButton"); }));

    ASSERT_EQ(server.Stop(), 0);
    ASSERT_TRUE(window->Click(games + "GamesList/Row0/Footer/PlayButton"));
    ASSERT_TRUE(window->RunUntil([&] { return window->Shows(dialogOk); }));
    // The game is tried again at once, under its cover; the dialog lies over it and takes the tap.
    EXPECT_TRUE(window->Shows("Canvas/Loading"));
    const QImage failure = window->Grab();
    window->Save(failure, QStringLiteral("server-down"));
    EXPECT_TRUE(testing::NotUniform(failure, window->PixelsOf(dialogOk)));
    ASSERT_TRUE(window->Click(dialogOk));
    EXPECT_FALSE(window->app->dialog.IsShowing());
    EXPECT_FALSE(window->Shows(dialogOk));

    // The next try fails too and says so; the server comes back while that dialog is open.
    const std::size_t told = window->app->dialog.History().size();
    ASSERT_TRUE(window->RunUntil([&] { return window->app->dialog.History().size() > told; }));
    ASSERT_TRUE(window->RunUntil([&] { return window->Shows(dialogOk); }));
    server.Start();
    ASSERT_TRUE(window->RunUntil(
        [&] { return window->Shows(playBar + "Name") && !window->Shows("Canvas/Lobby"); }, 30000));
    EXPECT_EQ(window->LabelText(playBar + "Name"), "Crypt");
    window->RunFor(200);
    EXPECT_FALSE(window->app->dialog.IsShowing());
    EXPECT_FALSE(window->Shows(dialogOk)) << "no failure of the outage is left over the open game";
    EXPECT_FALSE(window->Shows("Canvas/Loading"));
}

TEST_F(ServerTrouble, AServerThatNeverAnswersFailsTheVersionCheckAtTheTimeLimitAndTheAppGoesOn) {
    // It takes every connection and reads nothing from it.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    constexpr int limitMs = 1000;
    QElapsedTimer started;
    started.start();
    window =
        std::make_unique<testing::AppWindow>(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()),
                                             390, 844, std::chrono::milliseconds(limitMs));
    ASSERT_TRUE(window->RunUntil([&] { return window->Shows(dialogOk); }));
    const qint64 waitedMs = started.elapsed();
    EXPECT_GE(waitedMs, limitMs);
    EXPECT_LT(waitedMs, limitMs + 4000);
    ASSERT_FALSE(window->app->dialog.History().empty());
    EXPECT_EQ(window->app->dialog.History().back(),
              "Error checking for latest version: The server did not answer in time.");
    ASSERT_TRUE(window->Click(dialogOk));
    EXPECT_FALSE(window->Shows("Canvas/Lobby/UpgradeView"));

    // The forms work; a sign-in fails in the same time and leaves the form as it was.
    SignIn("gm@example.com");
    ASSERT_TRUE(window->RunUntil([&] { return window->Shows(dialogOk); }));
    EXPECT_EQ(window->app->dialog.History().back(), "The server did not answer in time.");
    ASSERT_TRUE(window->Click(dialogOk));
    EXPECT_FALSE(window->Shows("Canvas/Loading"));
    EXPECT_TRUE(window->Shows(signIn + "Email"));
    EXPECT_EQ(window->LabelText(signIn + "Email"), "gm@example.com");
}

} // namespace
} // namespace talemoot
