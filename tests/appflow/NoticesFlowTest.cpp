// The push question after a game's load, and the settings' test banner with real input: dragged up
// it goes, tapped it opens its game.
#include "AppWindow.h"
#include "screens/common/DialogView.h"
#include "server/TestServer.h"

#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

using namespace testing::paths;

using testing::ScreenSize;

const std::string settingsView = "Canvas/Lobby/SettingsView/Column/";
const std::string banner = "Canvas/NotificationView/Panel";
constexpr const char* pushQuestion =
    "Receive notifications when other players take actions and send messages?";

class NoticesFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }
    bool Asked() const {
        const DialogView* dialog = DialogView::Instance();
        return dialog != nullptr && dialog->IsShowing() && dialog->Message() == pushQuestion;
    }
    bool TestBanner() {
        return window.Click(settingsView + "TestNotification") && window.RunUntil([&] {
            return window.Shows(banner) && window.LabelText(banner + "/Game") == "Crypt of Ash";
        });
    }

    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(NoticesFlow, ThePushQuestionComesOnceAndTheTestBannerGoesUpOrOpensItsGame) {
    // The other window tests have the question answered; this one starts as a new user does.
    window.app->settings.DeleteKey("prompted_for_push");
    testing::OpenNewGame(window);
    ASSERT_TRUE(window.RunUntil([&] { return Asked(); }));
    window.Save(window.Grab(), QStringLiteral("notices-push-question"));
    ASSERT_TRUE(window.Click(testing::DialogButton(1)));
    EXPECT_EQ(window.app->settings.Find("prompted_for_push"), "true");

    ASSERT_TRUE(window.ExitGame());
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(games + "Header/AccountButton"); }));
    ASSERT_TRUE(window.Click(games + "Header/AccountButton"));
    ASSERT_TRUE(window.Click(account + "Settings"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(settingsView + "TestNotification"); }));

    ASSERT_TRUE(TestBanner());
    window.RunFor(500);
    window.Save(window.Grab(), QStringLiteral("notices-banner"));
    // Up by 11 pixels with the mouse, in steps, as a finger would.
    const QPoint from = window.PixelsOf(banner).center();
    QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, from);
    window.RunFor(50);
    for (int step = 1; step <= 11; ++step) {
        QTest::mouseMove(&window.view, from - QPoint(0, step));
        window.RunFor(20);
    }
    QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, from - QPoint(0, 11));
    ASSERT_TRUE(window.RunUntil([&] { return !window.Shows(banner); }, 2000)) << "well before its 4 s";

    ASSERT_TRUE(TestBanner());
    window.RunFor(400);
    ASSERT_TRUE(window.Click(banner));
    ASSERT_TRUE(window.RunUntil([&] { return window.ShowsGame(); }));
    window.RunFor(1500);
    EXPECT_FALSE(Asked()) << "declined once, never again";
}

INSTANTIATE_TEST_SUITE_P(Sizes, NoticesFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
