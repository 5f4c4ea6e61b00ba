/*
 * Walks from signing up through the account view to the settings and changes two of them by
 * clicking. Each change is checked in the stored settings, and the quality also in what the scene
 * really draws, read from the window's root object before and after. The server and the window are
 * built anew for each screen size.
 */
#include "AppWindow.h"
#include "app/DrawnQuality.h"
#include "render/BoardView.h"
#include "screens/common/DialogView.h"
#include "server/TestServer.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace talemoot {
namespace {

using namespace testing::paths;

using testing::ScreenSize;

const std::string settingsView = "Canvas/Lobby/SettingsView/Column/";

class SettingsFlow : public ::testing::TestWithParam<ScreenSize> {
protected:
    server::testing::TestServer server;
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

// From the account view to the settings with real taps: touch markers are stored, "Low" smooths the
// board's edges no more and takes the sun's shadows away, and the credits open under their heading.
TEST_P(SettingsFlow, TheAccountViewOpensTheSettingsAndTheirTogglesTakeEffect) {
    // Starts from a known quality, so that the later step to "Low" is a real change and the first
    // reading has shadows and smoothing to lose.
    ASSERT_TRUE(window.UseQuality("High"));
    ASSERT_TRUE(window.SignUpAs("settings@example.com"));
    ASSERT_TRUE(window.Click(games + "Header/AccountButton"));
    ASSERT_TRUE(window.Click(account + "Settings"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(settingsView + "Credits"); }));
    window.Save(window.Grab(), QStringLiteral("settings"));
    EXPECT_TRUE(testing::NotUniform(window.Grab(), window.PixelsOf(settingsView + "Quality")));

    ASSERT_TRUE(window.Click(settingsView + "ShowTouches/Toggle"));
    EXPECT_EQ(window.app->settings.Find("indicateTouches"), "on");
    std::optional<testing::DrawnQuality> drawn = testing::QualityDrawn(window.view.rootObject());
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->mode, "MSAA");
    EXPECT_TRUE(drawn->sunShadows);
    // The first quality choice is "Low", as the stored value below confirms.
    ASSERT_TRUE(window.Click(settingsView + "Quality/Quality0/Label"));
    EXPECT_EQ(window.board->Antialiasing(), 0);
    // The earlier reading is a snapshot, so the scene has to be read again after the click.
    drawn = testing::QualityDrawn(window.view.rootObject());
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->mode, "NoAA");
    EXPECT_FALSE(drawn->sunShadows);
    EXPECT_EQ(window.app->settings.Find("graphicsQuality"), "Low");

    ASSERT_TRUE(window.Click(settingsView + "Credits"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(dialogOk); }));
    window.Save(window.Grab(), QStringLiteral("settings-credits"));
    // rfind with position 0 looks only at the start of the text, so 0 means that the message
    // begins with the heading.
    EXPECT_EQ(DialogView::Instance()->Message().rfind("<b>Credits</b>\n\n", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsFlow, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
