#include "board/LightingManager.h"
#include "screens/play/PlayScreen.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

constexpr std::string_view noVision = "Canvas/PlayScreen/Board/NoVision";
constexpr std::string_view toggle = "Canvas/PlayScreen/Board/VisionToggle";

// The play screen over the open game's board, shown, with the GM signed in.
class PlayScreenVisionTest : public ::testing::Test {
protected:
    PlayScreenVisionTest() {
        screen.AttachView(phone.canvas);
        screen.SetActive(true);
        scene.Frames(1);
    }

    testing::LogScene scene;
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    PlayScreen& screen = scene.env.scene.Create<PlayScreen>();
    testing::PhoneCanvas phone;
};

TEST_F(PlayScreenVisionTest, TheNoVisionTextFollowsTheRefresh) {
    scene.open.SignInAs(scene.open.ann);
    lighting.RefreshVisibility();
    ASSERT_TRUE(phone.Visible(noVision));
    EXPECT_EQ(phone.LabelText(noVision), "No character in map\nvisibility restricted");
    scene.open.SignInAs(scene.open.gm);
    lighting.SetVisionToggle(true);
    EXPECT_FALSE(phone.Visible(noVision)) << "the GM sees everything";
}

TEST_F(PlayScreenVisionTest, TheToggleShowsForTheGmAndOnSharedMapsAndATapTurnsIt) {
    lighting.SetVisionToggle(false);
    ASSERT_TRUE(phone.Visible(toggle));
    auto& button = dynamic_cast<ui::Button&>(*phone.canvas.Find(toggle));
    button.Click();
    EXPECT_TRUE(lighting.visionToggled);
    EXPECT_EQ(phone.LabelText(std::string(toggle) + "/Label"), "Vision: all");
    button.Click();
    EXPECT_FALSE(lighting.visionToggled);

    lighting.FixVision(true);
    EXPECT_FALSE(phone.Visible(toggle)) << "not while forced";
    lighting.UnfixVision();
    EXPECT_TRUE(phone.Visible(toggle));

    scene.open.SignInAs(scene.open.ann);
    lighting.SetVisionToggle(false);
    EXPECT_FALSE(phone.Visible(toggle)) << "a player on a map of own sight";
    scene.maps.visibleMap->visionSetting = VisionSetting::shared;
    lighting.SetVisionToggle(false);
    EXPECT_TRUE(phone.Visible(toggle));
    scene.maps.visibleMap->world = true;
    lighting.SetVisionToggle(false);
    EXPECT_FALSE(phone.Visible(toggle)) << "never on a world map";
}

} // namespace
} // namespace talemoot
