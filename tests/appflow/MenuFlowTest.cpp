// The game menu on screen, with real clicks against the local server: the GM's menu and the
// notices of the menu button, then a player's menu in a game another device runs.

#include "AppWindow.h"
#include "integration/ClientProcess.h"
#include "integration/client/Words.h"
#include "platform/DeviceInfo.h"
#include "platform/ShareSheet.h"
#include "play/PlayManager.h"
#include "screens/common/DialogView.h"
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

// Drives the running app's window with clicks on items named by their path and checks which menu
// entries, notices and views appear. The size-parameterised tests share a fixture holding a server
// and a window connected to it; the phone test builds its own pair with changed options. Where a
// second device is needed, a ClientProcess signs up on the same server's port, and its commands
// and events show what crossed over. Each test is one run through a live app, so a click or wait
// that fails ends it through ASSERT, while most checks of what is shown use EXPECT and let it go
// on.
const std::string menuRoot = "Canvas/PlayScreen/MenuButton/";
const std::string errorList = "Canvas/ErrorLogView/";

// GoogleTest builds a new fixture for each test at each size, so every run starts with its own
// server and window.
class MenuFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    // The members are still alive here, so the printed state is that of the window at the point
    // where the test stopped. HasFailure also counts EXPECT failures, after which the test ran on.
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    // Runs the window on for a while before the grab, so the picture is taken later than the
    // moment at which the last wait came true.
    void Shot(const QString& name) {
        window.RunFor(300);
        window.Save(window.Grab(), name);
    }
    // Takes a path below the menu, either one entry or a whole section such as "GMMenu". It looks
    // just once and doesn't wait, so the menu must already be open: with a closed menu, every
    // EXPECT_FALSE on it would pass without proving anything.
    bool Offers(const std::string& entry) const { return window.Shows(menu + entry); }

    // The server must stay declared before the window: the window's initializer reads its origin,
    // and members are destroyed in reverse order, so the window goes while its server still
    // exists.
    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(MenuFlow, TheGmsMenuItsNoticesAndTheErrorListThenExit) {
    // An ASSERT inside a helper returns from the helper alone; this wrapper makes the test stop
    // too when no game could be opened.
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));

    ASSERT_TRUE(window.OpenMenu());
    EXPECT_TRUE(Offers("GMMenu/ViewAsPlayer"));
    EXPECT_TRUE(Offers("GMMenu/GameSettings"));
    EXPECT_TRUE(Offers("GMMenu/RestAndTime")) << "outside initiative";
    EXPECT_FALSE(Offers("GMMenu/ClearActiveEntity")) << "nobody is acted for";
    // Entries of a player's menu. The GM gets these two as well once viewing as a player, which
    // the last MenuFlow test checks.
    EXPECT_FALSE(Offers("GameDetails"));
    EXPECT_FALSE(Offers("BackToGMView"));
    EXPECT_FALSE(Offers("AbilityCheck"));
    EXPECT_TRUE(Offers("Invite"));
    EXPECT_FALSE(Offers("Errors")) << "no error yet";
    Shot(QStringLiteral("flow-menu-gm"));
    ASSERT_TRUE(window.Click("Canvas/Menu/Panel/Buttons/Close"));
    // Waits until the menu is really gone, so the OpenMenu further down starts from a closed menu.
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows("Canvas/Menu"); }));

    // An error lights the dot and the error notice; the button takes the dot, the list the notice.
    ErrorLogger::Log("The test's own error", false);
    // Both marks must be lit at the same moment. They go out at different steps, so a later check
    // could not tell a cleared mark from one that never came on.
    ASSERT_TRUE(window.RunUntil([&] {
        return window.Shows(menuRoot + "Button/Dot") && window.Shows(menuRoot + "Button/ErrorNotification");
    }));
    Shot(QStringLiteral("flow-menu-error-notice"));
    ASSERT_TRUE(window.OpenMenu());
    EXPECT_FALSE(window.Shows(menuRoot + "Button/Dot"));
    EXPECT_TRUE(window.Shows(menuRoot + "Button/ErrorNotification"));
    ASSERT_TRUE(window.Click(menu + "Errors"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(errorList + "Errors"); }));
    EXPECT_FALSE(window.Shows("Canvas/Menu"));
    EXPECT_FALSE(window.Shows(menuRoot + "Button/ErrorNotification"));
    // The text before the colon is left unchecked; just the end of the first row, with the message
    // logged above, has to match.
    const std::string row = window.LabelText(errorList + "Errors/Viewport/Content/Error0");
    EXPECT_TRUE(row.ends_with(": The test's own error")) << row;
    Shot(QStringLiteral("flow-menu-errors"));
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
    // The answer holds two words: the first is what connect takes, the second is the code typed
    // into the join form. The size check that follows keeps both indexes in range.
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
    Shot(QStringLiteral("flow-menu-player"));
    ASSERT_TRUE(window.Click("Canvas/Menu/Panel/Buttons/Close"));

    // The GM's device sets a delay none of the choices has; the details tell it in minutes.
    gm.Ok(R"j(records [{"type":"game","skip_after":"45"}])j");
    // Waits for the delay to arrive in this app's own game before the details are opened, so the
    // text is read with the new value already present.
    ASSERT_TRUE(window.RunUntil([&] { return window.app->play.currentGame->skipAfterMinutes == 45; }));
    ASSERT_TRUE(window.OpenMenu());
    ASSERT_TRUE(window.Click(menu + "GameDetails"));
    const std::string details = "Canvas/GameDetailsView/Panel/Body/Viewport/Content/";
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(details + "SkipDetails"); }));
    EXPECT_EQ(window.LabelText(details + "Name"), "Crypt");
    EXPECT_EQ(window.LabelText(details + "Skip"), "Enabled");
    // The text is built from a template, so finding "45 minutes" is not enough: the two
    // placeholder names must also have been replaced.
    const std::string filled = window.LabelText(details + "SkipDetails");
    EXPECT_NE(filled.find("45 minutes"), std::string::npos) << filled;
    EXPECT_EQ(filled.find("TIME_AMOUNT"), std::string::npos) << filled;
    EXPECT_EQ(filled.find("ACTION_TAKEN_SKIP"), std::string::npos) << filled;
    Shot(QStringLiteral("flow-menu-details"));

    // Leaving: back in the lobby, the game no longer listed.
    ASSERT_TRUE(window.Click(details + "LeaveGame"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(dialogOk); }));
    EXPECT_EQ(window.app->dialog.Message(),
              "This will remove you from the game 'Crypt' permanently, are you sure?");
    ASSERT_TRUE(window.Click(dialogOk));
    // This new account joined no game but Crypt, so leaving it must end in the empty-list notice
    // and not merely in one row fewer.
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(games + "NoGames"); }, 15000));
    EXPECT_FALSE(window.Shows(menuButton));
}

// A phone: the invitation shows the code, and Share hands the share sheet the invitation's text.
TEST(MenuPhoneFlow, TheInvitationShowsTheCodeAndSharesItFromAPhone) {
    server::testing::TestServer server;
    // Declared before the window, since the app's options receive its address and the window must
    // be destroyed first.
    platform::MemoryShareSheet share;
    testing::AppWindow window{server.Origin(), 390, 844, [&](app::AppOptions& options) {
                                  options.shareSheet = &share;
                                  platform::DeviceDetails phone;
                                  phone.platform = platform::DevicePlatform::iPhone;
                                  options.deviceDetails = phone;
                                  options.productSite = "https://talemoot.example/";
                              }};
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
    // Taken from the game itself and kept as a copy, to be compared with both the label and the
    // shared text.
    const std::string code = window.app->play.currentGame->invite_code;
    ASSERT_TRUE(window.OpenMenu());
    ASSERT_TRUE(window.Click(menu + "Invite"));
    const std::string invite = "Canvas/InviteView/Panel/Body/Viewport/Content/";
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(invite + "Share"); }));
    EXPECT_EQ(window.LabelText(invite + "Code"), code);
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("flow-menu-invite"));
    ASSERT_TRUE(window.Click(invite + "Share"));
    ASSERT_TRUE(window.RunUntil([&] { return !share.shared.empty(); }));
    EXPECT_EQ(share.shared.back().subject, "Talemoot - Join Code");
    EXPECT_EQ(share.shared.back().title, "Talemoot - Join Code");
    // Compared as a whole, spaces and line breaks included: the site set in the options stands in
    // the middle and the game's code at the end.
    EXPECT_EQ(share.shared.back().text, "Join my game:  https://talemoot.example/    \n\nGame code: " + code);
}

// The GM's views behind the menu, with piet joined from the test client: viewing as piet, the skip
// setting and kicking piet.
TEST_P(MenuFlow, TheGmViewsAsAPlayerSetsTheSkipDelayAndKicks) {
    ASSERT_NO_FATAL_FAILURE(testing::OpenNewGame(window));
    integration::ClientProcess player{"piet", server.Port()};
    player.Ok("signup piet@example.com secret1");
    const std::string gameId = player.Ok("join " + window.app->play.currentGame->invite_code);
    player.Ok("connect " + gameId);
    // The GM counts as a player, so piet's arrival makes two. Without this wait the chooser could
    // be opened before there is anyone to choose.
    ASSERT_TRUE(window.RunUntil([&] { return window.app->play.currentGame->players.size() == 2u; }));

    // Viewing as piet: the strip says so, and the menu offers the details and the way back.
    ASSERT_TRUE(window.OpenMenu());
    ASSERT_TRUE(window.Click(menu + "GMMenu/ViewAsPlayer"));
    // The numbering differs between the views: piet is Player0 in this chooser but Player1 in the
    // settings' list further down.
    const std::string chooser = "Canvas/ChoosePlayerView/Panel/Body/Viewport/Content/Players/";
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(chooser + "Player0"); }));
    EXPECT_EQ(window.LabelText(chooser + "Player0/Label"), "piet");
    Shot(QStringLiteral("flow-menu-view-as"));
    ASSERT_TRUE(window.Click(chooser + "Player0"));
    const std::string turn = "Canvas/PlayScreen/TurnStatusView/Status/Turn";
    // Only the start of the strip is compared, as more text may follow the bold part.
    ASSERT_TRUE(
        window.RunUntil([&] { return window.LabelText(turn).starts_with("<b>Viewing as: piet</b>"); }));
    ASSERT_TRUE(window.OpenMenu());
    EXPECT_FALSE(Offers("GMMenu"));
    EXPECT_TRUE(Offers("GameDetails"));
    EXPECT_TRUE(Offers("BackToGMView"));
    Shot(QStringLiteral("flow-menu-gm-viewing-as"));
    ASSERT_TRUE(window.Click(menu + "BackToGMView"));
    // Waits for the mode to change back before reading the strip, which must no longer carry the
    // prefix.
    ASSERT_TRUE(window.RunUntil([&] { return window.app->play.IsGmMode(); }));
    EXPECT_FALSE(window.LabelText(turn).starts_with("<b>Viewing as:"));

    // The settings: skip on, "2 hours", Save; the other device's game takes 120 minutes.
    ASSERT_TRUE(window.OpenMenu());
    ASSERT_TRUE(window.Click(menu + "GMMenu/GameSettings"));
    const std::string settings = "Canvas/EditGameView/Panel/Body/Viewport/Content/";
    ASSERT_TRUE(window.Click(settings + "SkipToggle/Toggle"));
    ASSERT_TRUE(window.Click(settings + "SkipSection/SkipAfter/Button"));
    ASSERT_TRUE(window.Click(settings + "SkipSection/SkipAfter/List/Option3"));
    Shot(QStringLiteral("flow-menu-settings"));
    ASSERT_TRUE(window.Click(settings + "Save"));
    // Each poll asks the other process for its copy of the game, so this passes only once the
    // saved delay has travelled through the server: 2 hours x 60 = 120, held as text.
    ASSERT_TRUE(window.RunUntil(
        [&] { return player.Ok("game").find(R"("skip_after":"120")") != std::string::npos; }, 15000));

    // Kicking piet: the row goes and piet's channel closes.
    player.DropEvents();
    // Saving leaves the settings open, so the kick is clicked in the same view. Nothing is removed
    // until the dialog is confirmed.
    ASSERT_TRUE(window.Click(settings + "Players/Player1/Kick"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(dialogOk); }));
    EXPECT_EQ(window.app->dialog.Message(), "Are you sure you want to kick piet from the game?");
    ASSERT_TRUE(window.Click(dialogOk));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(settings + "Players/Player1"); }));
    // Older events were dropped before the click, so a "closed " event found here belongs to the
    // kick and not to something earlier in the test.
    EXPECT_TRUE(player.AwaitEvent("closed ", 10000).has_value());
}

// Runs each TEST_P once at a phone's size and once at a wide one. The phone test is a plain TEST
// with a fixed size and is not multiplied.
INSTANTIATE_TEST_SUITE_P(Sizes, MenuFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
