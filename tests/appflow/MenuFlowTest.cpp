// The game menu on screen, with real clicks against the local server: the GM's menu and the
// notices of the menu button, then a player's menu in a game another device runs.

#include "AppWindow.h"
#include "integration/ClientProcess.h"
#include "integration/client/Words.h"
#include "play/PlayManager.h"
#include "server/TestServer.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using namespace testing::paths;
using testing::ScreenSize;

const std::string menuRoot = "Canvas/PlayScreen/MenuButton/";
const std::string errorList = "Canvas/ErrorLogView/";

class MenuFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    void Shot(const QString& name) {
        window.RunFor(300);
        window.Save(window.Grab(), name);
    }
    bool Offers(const std::string& entry) const { return window.Shows(menu + entry); }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(MenuFlow, TheGmsMenuItsNoticesAndTheErrorListThenExit) {
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));

    ASSERT_TRUE(window.OpenMenu());
    EXPECT_TRUE(Offers("GMMenu/ViewAsPlayer"));
    EXPECT_TRUE(Offers("GMMenu/GameSettings"));
    EXPECT_TRUE(Offers("GMMenu/RestAndTime")) << "outside initiative";
    EXPECT_FALSE(Offers("GMMenu/ClearActiveEntity")) << "nobody is acted for";
    EXPECT_FALSE(Offers("GameDetails"));
    EXPECT_FALSE(Offers("BackToGMView"));
    EXPECT_FALSE(Offers("AbilityCheck"));
    EXPECT_TRUE(Offers("Invite"));
    EXPECT_FALSE(Offers("Errors")) << "no error yet";
    Shot(QStringLiteral("menu-gm"));
    ASSERT_TRUE(window.Click("Canvas/Menu/Panel/Buttons/Close"));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows("Canvas/Menu"); }));

    // An error lights the dot and the error notice; the button takes the dot, the list the notice.
    ErrorLogger::Log("The test's own error", false);
    ASSERT_TRUE(window.RunUntil([&] {
        return window.Shows(menuRoot + "Button/Dot") && window.Shows(menuRoot + "Button/ErrorNotification");
    }));
    Shot(QStringLiteral("menu-error-notice"));
    ASSERT_TRUE(window.OpenMenu());
    EXPECT_FALSE(window.Shows(menuRoot + "Button/Dot"));
    EXPECT_TRUE(window.Shows(menuRoot + "Button/ErrorNotification"));
    ASSERT_TRUE(window.Click(menu + "Errors"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(errorList + "Errors"); }));
    EXPECT_FALSE(window.Shows("Canvas/Menu"));
    EXPECT_FALSE(window.Shows(menuRoot + "Button/ErrorNotification"));
    const std::string row = window.LabelText(errorList + "Errors/Viewport/Content/Error0");
    EXPECT_TRUE(row.ends_with(": The test's own error")) << row;
    Shot(QStringLiteral("menu-errors"));
    ASSERT_TRUE(window.Click(errorList + "Close"));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(errorList + "Errors"); }));

    // Exit in the menu goes back to the lobby, the game listed.
    ASSERT_TRUE(window.ExitGame());
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(games + "GamesList/Row0/NameText"); }));
    EXPECT_FALSE(window.Shows(menuButton));
    EXPECT_FALSE(window.Shows("Canvas/Menu"));
}

TEST_P(MenuFlow, APlayerGetsTheGameDetailsAndNoGmSection) {
    integration::ClientProcess gm{"gwen", server.Port()};
    gm.Ok("signup gwen@example.com secret1");
    const std::vector<std::string> created = integration::Words(gm.Ok("create Crypt"));
    ASSERT_EQ(created.size(), 2u);
    gm.Ok("connect " + created[0]);

    ASSERT_TRUE(window.SignUpAs("piet@example.com"));
    ASSERT_TRUE(window.Click(games + "Actions/JoinGameButton"));
    ASSERT_TRUE(window.Type(joinGame + "CodeField", created[1]));
    ASSERT_TRUE(window.Click(joinGame + "Submit"));
    ASSERT_TRUE(window.RunUntil([&] { return window.ShowsGame(); }));

    ASSERT_TRUE(window.OpenMenu());
    EXPECT_FALSE(Offers("GMMenu"));
    EXPECT_TRUE(Offers("GameDetails"));
    EXPECT_FALSE(Offers("BackToGMView")) << "not the GM";
    EXPECT_TRUE(Offers("Invite"));
    Shot(QStringLiteral("menu-player"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
