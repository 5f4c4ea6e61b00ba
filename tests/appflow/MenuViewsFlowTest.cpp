// The game menu's views on screen: viewing as a player, the game's settings with a kick, the
// invitation and the game details, with a second player on another device.
#include "AppWindow.h"
#include "integration/ClientProcess.h"
#include "play/PlayManager.h"
#include "screens/common/DialogView.h"
#include "screens/play/ChoosePlayerView.h"
#include "screens/play/EditGameView.h"
#include "screens/play/GameDetailsView.h"
#include "screens/play/InviteView.h"
#include "server/TestServer.h"
#include "sync/Game.h"
#include "ui/Dropdown.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

using testing::ScreenSize;

const std::string choose = "Canvas/ChoosePlayerView/Panel/Body/Viewport/Content/";
const std::string settings = "Canvas/EditGameView/Panel/Body/Viewport/Content/";
const std::string details = "Canvas/GameDetailsView/Panel/Body/Viewport/Content/";
const std::string invite = "Canvas/InviteView/Panel/Body/Viewport/Content/";

class MenuViewsFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }
    // Saves the window as the name once the item of the path is drawn.
    void Shot(const std::string& path, const char* name) {
        ASSERT_TRUE(window.RunUntil([&] { return window.Shows(path); })) << path;
        window.RunFor(200);
        const QImage grab = window.Grab();
        EXPECT_TRUE(testing::NotUniform(grab, window.PixelsOf(path))) << path;
        window.Save(grab, QString::fromLatin1(name));
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(MenuViewsFlow, TheGmViewsAsThePlayerSavesTheDelayKicksThePlayerAndShowsTheCode) {
    testing::OpenNewGame(window);
    PlayManager& play = window.app->play;
    ASSERT_TRUE(play.currentGame);
    const std::string code = play.currentGame->invite_code;
    integration::ClientProcess joiner("piet", server.Port());
    const std::string pietId = joiner.Ok("signup piet@example.com secret1");
    const std::string gameId = joiner.Ok("join " + code);
    joiner.Ok("connect " + gameId);
    ASSERT_TRUE(window.RunUntil([&] { return play.currentGame && play.currentGame->players.size() == 2; }));

    // View as player: the row names piet; the board is shown as piet sees it.
    window.Object<ChoosePlayerView>().Show();
    Shot(choose + "Players/Player0", "menu-view-as-player");
    EXPECT_EQ(window.LabelText(choose + "Players/Player0/Label"), "piet");
    ASSERT_TRUE(window.Click(choose + "Players/Player0"));
    ASSERT_TRUE(play.viewPlayer);
    EXPECT_EQ(play.viewPlayer->id, pietId);
    EXPECT_FALSE(window.Shows("Canvas/ChoosePlayerView"));
    play.ResetPlayerView();

    // Settings: skip on, "2 hours", Save; the other device's game carries it.
    window.Object<EditGameView>().Show();
    Shot(settings + "SkipToggle/Toggle", "menu-settings");
    EXPECT_FALSE(window.Shows(settings + "Save"));
    ASSERT_TRUE(window.Click(settings + "SkipToggle/Toggle"));
    ASSERT_TRUE(window.Click(settings + "SkipSection/SkipAfter/Button"));
    ASSERT_TRUE(window.Click(settings + "SkipSection/SkipAfter/List/Option3"));
    EXPECT_EQ(window.Object<EditGameView>().skipAfterDropdown->Index(), 3);
    Shot(settings + "Save", "menu-settings-edited");
    ASSERT_TRUE(window.Click(settings + "Save"));
    ASSERT_TRUE(window.RunUntil([&] { return play.currentGame->skipAfterMinutes == 120; }));
    EXPECT_NE(joiner.Ok("game").find("\"skip_after\":\"120\""), std::string::npos) << joiner.Ok("game");

    // Kicking piet: the row goes and piet's channel closes.
    ASSERT_TRUE(window.Click(settings + "Players/Player1/Kick"));
    EXPECT_EQ(window.app->dialog.Message(), "Are you sure you want to kick piet from the game?");
    ASSERT_TRUE(window.Click(testing::paths::dialogOk));
    ASSERT_TRUE(window.RunUntil([&] { return window.Object<EditGameView>().Rows().size() == 1; }));
    EXPECT_FALSE(window.Shows(settings + "Players/Player1"));
    EXPECT_TRUE(joiner.AwaitEvent("closed ", 10000));
    EXPECT_EQ(play.currentGame->players.size(), 1u);
    window.Object<EditGameView>().Hide();

    // The invitation shows the code; this desktop has no share button.
    window.Object<InviteView>().Show();
    Shot(invite + "Code", "menu-invite");
    EXPECT_EQ(window.LabelText(invite + "Code"), code);
    EXPECT_FALSE(window.Shows(invite + "Share"));
    // Asked all the same, the desktop's share sheet puts the text, with the site links.json names,
    // on the clipboard.
    window.Object<InviteView>().Share();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "Join my game:  https://talemoot.example/    \n\nGame code: " + code);
    window.Object<InviteView>().Hide();

    // The details as a player would see them, with the saved delay filled in.
    window.Object<GameDetailsView>().Show();
    Shot(details + "SkipDetails", "menu-details");
    EXPECT_EQ(window.LabelText(details + "Name"), "Crypt of Ash");
    EXPECT_EQ(window.LabelText(details + "Skip"), "Enabled");
    EXPECT_NE(window.LabelText(details + "SkipDetails").find("2 hours"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuViewsFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
