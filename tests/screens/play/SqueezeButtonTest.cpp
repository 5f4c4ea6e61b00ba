/*
 * Walks a large and then a medium creature through the movement tool on a phone canvas and checks
 * when the squeeze button shows, what it says and what it sets. The move button opens the tool,
 * the squeeze button turns the tool's flag on, and Cancel closes the tool again. The turn status
 * view supplies the first button and the play screen the second, so both are attached to one
 * canvas.
 */
#include "play/MovementManager.h"
#include "screens/play/PlayScreen.h"
#include "screens/play/TurnStatusView.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "support/TestCreature.h"
#include "ui/Button.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace talemoot {
namespace {

constexpr std::string_view squeezeButton = "Canvas/PlayScreen/Board/SqueezeButton";
constexpr std::string_view moveButton = "Canvas/TurnStatusView/Buttons/MoveButton";

// The play screen and the turn buttons over the open game's board, shown, with the movement tool
// and a creature of the GM's as the active entity, outside initiative.
class SqueezeButtonTest : public ::testing::Test {
protected:
    SqueezeButtonTest() {
        screen.AttachView(phone.canvas);
        screen.SetActive(true);
        turnStatus.AttachView(phone.canvas);
        creature.mapId = "0";
        scene.open.play.activeEntity = &creature;
        // The frame and the refresh come last, once both views are attached and the creature is
        // active, so the move button is up before the first click.
        scene.Frames(1);
        turnStatus.Refresh();
    }
    // The cast to a reference throws std::bad_cast when the path holds something other than a
    // button.
    ui::Button& Button(std::string_view path) { return dynamic_cast<ui::Button&>(*phone.canvas.Find(path)); }

    testing::LogScene scene;
    MovementManager& tool = scene.env.scene.Create<MovementManager>();
    PlayScreen& screen = scene.env.scene.Create<PlayScreen>();
    TurnStatusView& turnStatus = scene.env.scene.Create<TurnStatusView>();
    testing::TestCreature& creature = scene.open.Place("100000001", std::nullopt);
    testing::PhoneCanvas phone;
};

TEST_F(SqueezeButtonTest, TheMoveButtonOpensTheToolAndTheSqueezeButtonFollowsItForALargeCreature) {
    creature.size = Size::large;
    EXPECT_FALSE(phone.Visible(squeezeButton));
    ASSERT_TRUE(phone.Visible(moveButton));
    Button(moveButton).Click();
    ASSERT_TRUE(tool.Shown());
    ASSERT_TRUE(phone.Visible(squeezeButton));
    EXPECT_EQ(phone.LabelText(std::string(squeezeButton) + "/Label"), "Squeeze");
    Button(squeezeButton).Click();
    EXPECT_TRUE(tool.squeeze);
    EXPECT_EQ(phone.LabelText(std::string(squeezeButton) + "/Label"), "Unsqueeze");
    tool.Cancel();
    EXPECT_FALSE(phone.Visible(squeezeButton));

    creature.size = Size::medium;
    Button(moveButton).Click();
    ASSERT_TRUE(tool.Shown());
    EXPECT_FALSE(tool.squeeze) << "each opening starts from the creature's own flag";
    EXPECT_FALSE(phone.Visible(squeezeButton)) << "medium";
}

} // namespace
} // namespace talemoot
