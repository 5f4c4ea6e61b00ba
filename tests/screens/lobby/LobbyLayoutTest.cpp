#include "screens/lobby/MyAccountView.h"
#include "screens/lobby/ResetPasswordForm.h"
#include "screens/lobby/ResetPasswordRequestForm.h"
#include "screens/lobby/SignInForm.h"
#include "screens/lobby/SignUpForm.h"
#include "screens/lobby/UpgradeView.h"
#include "screens/lobby/VerifyForm.h"
#include "support/LayoutChecks.h"
#include "support/LobbyOnCanvas.h"
#include "sync/VersionManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Texts = std::vector<std::string>;

struct ScreenSize {
    float width;
    float height;
};

void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

// Small and common phones upright, and a phone on its side.
constexpr ScreenSize sizes[] = {{320, 568}, {360, 640}, {390, 844}, {844, 390}};

// Every screen of the lobby on the canvas alone: the games list with a game, the forms over it, the
// account screens and the version check's panels.
class LobbyLayoutTest : public testing::LobbyOnCanvas {
protected:
    struct Screen {
        std::string name;
        engine::SceneObject* view;
        // Puts the screen in the state to look at, once it is shown.
        std::function<void()> arrange;
        // What it lies over, shown with it.
        engine::SceneObject* over = nullptr;
    };

    void SetUp() override {
        StartSignedIn();
        AnswerGames();
        AccountScreens& accounts = *lobby.accounts;
        const std::vector<ScreenView*> views{
            &accounts.signInForm,        &accounts.signUpForm, &accounts.resetPasswordRequestForm,
            &accounts.resetPasswordForm, &accounts.verifyForm, &accounts.myAccountView};
        for (ScreenView* view : views) {
            view->AttachView(canvas);
        }
        upgrade = &engine::Hidden(lobby.env.scene.Create<UpgradeView>(lobby.urls));
        upgrade->AttachView(canvas);
        // Shown again, the list asks the server again.
        const auto answerGames = [this] {
            AnswerGames();
        };
        screens = {
            {"the games list", &View(), answerGames},
            {"the new game form", &View().createGameView, answerGames, &View()},
            {"the join form", &View().joinGameView, answerGames, &View()},
            {"sign-in", &accounts.signInForm, {}},
            {"sign-up", &accounts.signUpForm, {}},
            {"reset request", &accounts.resetPasswordRequestForm, {}},
            {"reset", &accounts.resetPasswordForm, {}},
            {"verify", &accounts.verifyForm, {}},
            {"my account", &accounts.myAccountView, {}},
            {"checking the version", upgrade, {}},
            {"an update on the beta channel", upgrade,
             [this] {
                 VersionManager::SetBeta(lobby.api->Settings(), true);
                 upgrade->VersionCallback("2.0", false, "https://store/beta", std::nullopt);
             }},
            {"a new app", upgrade,
             [this] {
                 upgrade->VersionCallback(std::nullopt, true, "https://store/new", std::nullopt);
             }},
        };
    }

    // One game with long names and unread logs.
    void AnswerGames() {
        Answer(200,
               R"({"games":[{"id":"g-1","name":"The Sunken Crypt of the Mad Archmage","unread_count":12,)"
               R"("dm_player_id":"p-2","players":[{"id":"p-2","name":"Bartholomew the Bold"}]}]})");
    }

    // Shows the screen alone, in its state.
    const ui::Widget& ShowOnly(const std::string& name) {
        const Screen* shown = nullptr;
        for (const Screen& screen : screens) {
            screen.view->SetActive(false);
            if (screen.name == name) {
                shown = &screen;
            }
        }
        EXPECT_NE(shown, nullptr) << name;
        if (shown->over != nullptr) {
            shown->over->SetActive(true);
        }
        shown->view->SetActive(true);
        if (shown->arrange) {
            shown->arrange();
        }
        canvas.Update();
        return *canvas.Find("Canvas/" + shown->view->Name());
    }

    UpgradeView* upgrade = nullptr;
    std::vector<Screen> screens;
};

class LobbyOnScreen : public LobbyLayoutTest, public ::testing::WithParamInterface<ScreenSize> {};

// Nothing sticks out of the screen, no two controls of a column or a row lie on each other and no
// text is cut. The version check's screens come last: each asks the server, which never answers.
TEST_P(LobbyOnScreen, EveryControlOfEveryScreenLiesOnTheScreen) {
    canvas.SetScreenSize(GetParam().width, GetParam().height);
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        const ui::Widget& root = ShowOnly(screen.name);
        EXPECT_EQ(testing::LayoutFaults(root, canvas), Texts{});
        if (screen.name == "the games list") {
            EXPECT_TRUE(Shown(std::string(list) + "GamesList/Row0/Footer/Notification"));
            EXPECT_TRUE(Shown(std::string(list) + "Version/NewVersionNotification"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LobbyOnScreen, ::testing::ValuesIn(sizes), [](const auto& size) {
    return std::to_string(static_cast<int>(size.param.width)) + "x" +
           std::to_string(static_cast<int>(size.param.height));
});

TEST_F(LobbyLayoutTest, AColumnTakesTheScreensWidthLessItsMarginsUpTo340Centred) {
    struct Case {
        float screenWidth;
        float columnWidth;
    };
    const std::pair<std::string, std::string> controls[] = {
        {"the games list", std::string(list) + "GamesList/Row0"},
        {"sign-in", "Canvas/SignInForm/Column/Email"},
    };
    for (const Case& wide : {Case{320, 288}, Case{360, 328}, Case{390, 340}, Case{1280, 340}}) {
        canvas.SetScreenSize(wide.screenWidth, 800);
        for (const auto& [screen, path] : controls) {
            SCOPED_TRACE(path + " at " + std::to_string(static_cast<int>(wide.screenWidth)));
            ShowOnly(screen);
            const ui::Widget* control = canvas.Find(path);
            ASSERT_NE(control, nullptr);
            EXPECT_FLOAT_EQ(control->GetRect().width, wide.columnWidth);
            EXPECT_FLOAT_EQ(control->GetRect().x, (wide.screenWidth - wide.columnWidth) / 2);
        }
    }
}

} // namespace
} // namespace talemoot
