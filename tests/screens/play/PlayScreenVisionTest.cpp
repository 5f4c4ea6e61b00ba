/*
 * Checks that the play screen's no-vision text appears for a player without a character on the map
 * and goes away for the GM, following the lighting manager's refreshes.
 */
#include "board/LightingManager.h"
#include "screens/play/PlayScreen.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

constexpr std::string_view noVision = "Canvas/PlayScreen/Board/NoVision";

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
    // Signing in comes first, so that the refresh judges visibility for Ann, who has no character
    // on this board.
    lighting.RefreshVisibility();
    ASSERT_TRUE(phone.Visible(noVision));
    EXPECT_EQ(phone.LabelText(noVision), "No character in map\nvisibility restricted");
    scene.open.SignInAs(scene.open.gm);
    // No explicit refresh follows the change of user; setting the toggle has to be enough to
    // update the text.
    lighting.SetVisionToggle(true);
    EXPECT_FALSE(phone.Visible(noVision)) << "the GM sees everything";
}

} // namespace
} // namespace talemoot
