#include "AppWindow.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "board/PointerHandler.h"
#include "play/PlayManager.h"
#include "render/ItemSearch.h"
#include "screens/common/DialogView.h"
#include "screens/play/PlayScreen.h"
#include "server/TestServer.h"
#include "sync/Game.h"
#include "sync/GamesManager.h"
#include "ui/Label.h"

#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>

namespace talemoot {
namespace {

using namespace testing::paths;

using testing::ScreenSize;

class LobbyFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    // Grabs the window and checks that the item the step is about is drawn (not one colour) and
    // that the screen changed since the last step.
    QImage Step(const std::string& expected, const char* what) {
        EXPECT_TRUE(window.Shows(expected)) << what << ": " << expected;
        QImage grab = window.Grab();
        EXPECT_TRUE(testing::NotUniform(grab, window.PixelsOf(expected))) << what << ": " << expected;
        EXPECT_NE(grab, previous) << what << ": the screen did not change";
        previous = grab;
        return grab;
    }

    // Whether the drawn field of the path has the keyboard focus.
    bool Focused(const std::string& path) const {
        const QQuickItem* input = app::FindNamed(window.Item(path), QStringLiteral("input"));
        return input != nullptr && input->hasActiveFocus();
    }

    std::string LabelText(const std::string& path) const { return window.LabelText(path); }

    // Signs up on the sign-up form and waits for the games list.
    void SignUpAs(const std::string& email) {
        ASSERT_TRUE(window.Type(signUp + "Email", email));
        ASSERT_TRUE(window.Type(signUp + "Password", "secret1"));
        ASSERT_TRUE(window.Type(signUp + "PasswordConfirm", "secret1"));
        ASSERT_TRUE(window.Click(signUp + "SignUp"));
        ASSERT_TRUE(window.RunUntil([&] { return window.Shows(games + "Actions/NewGameButton"); }))
            << "no games list after signing up as " << email;
    }

    void TearDown() override {
        if (HasFailure()) {
            std::cerr << "menu button shown: " << window.Shows(menuButton) << '\n';
            window.PrintState();
        }
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
    QImage previous;
};

TEST_P(LobbyFlow, SignUpCreateAGameComeBackAndJoinItFromAnotherAccount) {
    // The version check finds the app current and gets out of the way.
    ASSERT_TRUE(window.RunUntil(
        [&] { return window.Shows(signUp + "Email") && !window.Shows("Canvas/Lobby/UpgradeView"); }));
    Step(signUp + "Email", "the sign-up form at start");
    // The board's objects are there, with the catalogue the build put beside the program.
    EXPECT_NE(PointerHandler::instance, nullptr);
    ASSERT_NE(ModelManager::instance, nullptr);
    EXPECT_NE(ModelManager::instance->GetTemplate("rock"), nullptr);
    ASSERT_NE(MaterialManager::instance, nullptr);
    EXPECT_NE(MaterialManager::instance->Get("Oak"), nullptr);

    ASSERT_TRUE(window.Type(signUp + "Email", "gm@example.com"));
    ASSERT_TRUE(window.Type(signUp + "Password", "secret1"));
    ASSERT_TRUE(window.Type(signUp + "PasswordConfirm", "secret1"));
    window.Save(Step(signUp + "PasswordConfirm", "the sign-up form filled in"), QStringLiteral("sign-up"));
    ASSERT_TRUE(window.Click(signUp + "SignUp"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(games + "NoGames"); }));
    Step(games + "NoGames", "the empty games list");

    // Blanks alone are no name: the server says so, and its text is shown as it came.
    ASSERT_TRUE(window.Click(games + "Actions/NewGameButton"));
    EXPECT_TRUE(window.RunUntil([&] { return Focused(createGame + "NameField"); }));
    ASSERT_TRUE(window.Type(createGame + "NameField", "   "));
    ASSERT_TRUE(window.Click(createGame + "Submit"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(dialogOk); }));
    EXPECT_EQ(window.app->dialog.History().back(), "A game needs a name.");
    ASSERT_TRUE(window.Click(dialogOk));
    ASSERT_TRUE(window.Click(createGame + "NameField"));
    for (int blank = 0; blank < 3; ++blank) {
        window.Key(Qt::Key_Backspace);
    }

    // A new game opens at once and the lobby goes.
    ASSERT_TRUE(window.Type(createGame + "NameField", "Crypt of Ash"));
    window.Save(Step(createGame + "NameField", "the create form filled in"), QStringLiteral("create-game"));
    ASSERT_TRUE(window.Click(createGame + "Submit"));
    ASSERT_TRUE(window.RunUntil([&] { return window.ShowsGame(); }));
    window.Save(Step(menuButton, "the game open"), QStringLiteral("game-open"));
    ASSERT_NE(window.app->play.currentGame, nullptr);
    EXPECT_EQ(window.app->play.currentGame->name, "Crypt of Ash");
    const std::string inviteCode = window.app->play.currentGame->invite_code;
    ASSERT_FALSE(inviteCode.empty());

    // Back in the lobby the game is listed.
    ASSERT_TRUE(window.ExitGame());
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(games + "GamesList/Row0/NameText"); }));
    window.Save(Step(games + "GamesList/Row0/NameText", "the game listed"), QStringLiteral("games-list"));
    EXPECT_EQ(LabelText(games + "GamesList/Row0/NameText"), "Crypt of Ash");
    EXPECT_FALSE(window.Shows(menuButton));

    // Signing out shows the sign-in form under the dialog that says so.
    ASSERT_TRUE(window.Click(games + "Header/AccountButton"));
    window.Save(Step(account + "SignOut", "the account view"), QStringLiteral("account"));
    ASSERT_TRUE(window.Click(account + "SignOut"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(dialogOk) && window.Shows(signIn + "Email"); }));
    window.Save(Step(dialogOk, "the signed-out dialog"), QStringLiteral("signed-out-dialog"));
    ASSERT_FALSE(window.app->dialog.History().empty());
    EXPECT_EQ(window.app->dialog.History().back(), "You've been signed out.");
    ASSERT_TRUE(window.Click(dialogOk));

    // A second account joins with the code, typed in lower case with the blank a phone's keyboard
    // leaves after a word, and the game opens for it.
    ASSERT_TRUE(window.Click(signIn + "SignUp"));
    SignUpAs("player@example.com");
    Step(games + "Actions/JoinGameButton", "the second account's games list");
    ASSERT_TRUE(window.Click(games + "Actions/JoinGameButton"));
    EXPECT_TRUE(window.RunUntil([&] { return Focused(joinGame + "CodeField"); }));
    std::string typed = inviteCode;
    for (char& letter : typed) {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    ASSERT_TRUE(window.Type(joinGame + "CodeField", typed + " "));
    EXPECT_EQ(LabelText(joinGame + "CodeField"), inviteCode + " ");
    Step(joinGame + "CodeField", "the join form filled in");
    ASSERT_TRUE(window.Click(joinGame + "Submit"));
    ASSERT_TRUE(window.RunUntil([&] { return window.ShowsGame(); }));
    Step(menuButton, "the joined game open");
    ASSERT_NE(window.app->play.currentGame, nullptr);
    EXPECT_EQ(window.app->play.currentGame->name, "Crypt of Ash");
    EXPECT_EQ(window.app->play.currentGame->players.size(), 2u);

    // Back as the GM: Return in a field of the sign-in form signs in, as its button does. Return in
    // the e-mail field before the password is typed meets the refusal, which the next Return closes.
    ASSERT_TRUE(window.ExitGame());
    ASSERT_TRUE(window.Click(games + "Header/AccountButton"));
    ASSERT_TRUE(window.Click(account + "SignOut"));
    ASSERT_TRUE(window.Click(dialogOk));
    ASSERT_TRUE(window.Type(signIn + "Email", "gm@example.com"));
    const std::size_t prompts = window.app->dialog.History().size();
    window.Key(Qt::Key_Return);
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(dialogOk); }));
    ASSERT_EQ(window.app->dialog.History().size(), prompts + 1);
    EXPECT_EQ(window.app->dialog.History().back(), "Password must be at least six characters.");
    window.Key(Qt::Key_Return);
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(dialogOk); }));
    EXPECT_EQ(window.app->dialog.History().size(), prompts + 1);
    ASSERT_TRUE(window.Type(signIn + "Password", "secret1"));
    window.Key(Qt::Key_Return);
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(games + "GamesList/Row0/NameText"); }));
    Step(games + "GamesList/Row0/NameText", "the GM's games list again");
    EXPECT_EQ(LabelText(games + "GamesList/Row0/SummaryText"), "players: 2   GM: gm");
}

// The app started again over the same data folder, with a credential store that kept no token.
class ReturningUserFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    std::unique_ptr<testing::AppWindow> Start() {
        return std::make_unique<testing::AppWindow>(server.Origin(), GetParam().width, GetParam().height,
                                                    data.Path());
    }

    void TearDown() override {
        if (HasFailure() && window) {
            window->PrintState();
        }
    }

    server::testing::TestServer server;
    testing::TempFolder data;
    std::unique_ptr<testing::AppWindow> window;
};

TEST_P(ReturningUserFlow, ReturnSignsInAndAfterARestartOnlyThePasswordIsAsked) {
    window = Start();
    ASSERT_TRUE(window->RunUntil(
        [&] { return window->Shows(signUp + "Email") && !window->Shows("Canvas/Lobby/UpgradeView"); }));
    ASSERT_TRUE(window->Type(signUp + "Email", "ann@example.com"));
    ASSERT_TRUE(window->Type(signUp + "Password", "secret1"));
    ASSERT_TRUE(window->Type(signUp + "PasswordConfirm", "secret1"));
    ASSERT_TRUE(window->Click(signUp + "SignUp"));
    ASSERT_TRUE(window->RunUntil([&] { return window->Shows(games + "NoGames"); }));
    ASSERT_TRUE(window->Click(games + "Header/AccountButton"));
    ASSERT_TRUE(window->Click(account + "SignOut"));
    ASSERT_TRUE(window->Click(dialogOk));

    // Return in the e-mail field, the password typed, signs in.
    ASSERT_TRUE(window->Type(signIn + "Password", "secret1"));
    ASSERT_TRUE(window->Type(signIn + "Email", "ann@example.com"));
    window->Key(Qt::Key_Return);
    ASSERT_TRUE(window->RunUntil([&] { return window->Shows(games + "NoGames"); }));

    // Started again, the app asks the known address only for its password.
    window.reset();
    window = Start();
    ASSERT_TRUE(window->RunUntil(
        [&] { return window->Shows(signIn + "Email") && !window->Shows("Canvas/Lobby/UpgradeView"); }));
    EXPECT_FALSE(window->Shows(signUp + "Email"));
    EXPECT_EQ(window->LabelText(signIn + "Email"), "ann@example.com");
    EXPECT_EQ(window->LabelText(signIn + "Password"), "");
    const QImage grab = window->Grab();
    EXPECT_TRUE(testing::NotUniform(grab, window->PixelsOf(signIn + "Email")));
    window->Save(grab, QStringLiteral("sign-in-after-restart"));
    ASSERT_TRUE(window->Type(signIn + "Password", "secret1"));
    window->Key(Qt::Key_Return);
    ASSERT_TRUE(window->RunUntil([&] { return window->Shows(games + "NoGames"); }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReturningUserFlow,
                         ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

INSTANTIATE_TEST_SUITE_P(Sizes, LobbyFlow,
                         ::testing::Values(ScreenSize{320, 568}, ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
