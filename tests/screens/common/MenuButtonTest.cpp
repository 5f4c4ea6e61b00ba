/*
 * Drives the menu button as its callers do, by raising and clearing notices, tapping, and changing
 * the vision state, and reads the result from the widget tree of a phone canvas. The error and
 * award notices light a dot, while the invitation opens a bubble that pushes the vision toggle
 * down. The toggle's look and visibility follow the lighting manager, the signed-in user and the
 * visible map. Widgets are found by path, so the names in the tree are part of what is tested.
 */
#include "screens/common/MenuButton.h"

#include "board/LightingManager.h"
#include "screens/play/Menu.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "ui/Button.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {
namespace {

constexpr std::string_view root = "Canvas/MenuButton/";
const std::string toggle = std::string(root) + "VisionToggle";
const std::string bubbleText = std::string(root) + "NotificationBubble/Text";

// The menu button on a phone over the open game's board, the GM signed in, with the menu it opens.
class MenuButtonTest : public ::testing::Test {
protected:
    MenuButtonTest() {
        button.Attach(phone.canvas);
        // The button opens the menu through this pointer, so it is set before any test taps.
        button.menu = &menu;
        menu.AttachView(phone.canvas);
        phone.canvas.Update();
    }

    bool Shown(std::string_view path) { return phone.Visible(std::string(root) + std::string(path)); }
    // Lays the canvas out first, so a change made just before is in the rect. The rect is returned
    // by value, and an earlier one can be kept to compare with.
    ui::Rect RectOf(const std::string& path) {
        phone.canvas.Update();
        return phone.canvas.Find(path)->GetRect();
    }

    testing::LogScene scene;
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    MenuButton& button = scene.env.menuButton;
    Menu& menu = scene.env.scene.Create<Menu>();
    testing::PhoneCanvas phone;
};

TEST_F(MenuButtonTest, TheDotFollowsTheErrorAndAwardNoticesButNotTheInvitation) {
    struct Step {
        const char* what;
        void (*call)(MenuButton&);
        bool dot;
        bool error;
        bool award;
        bool bubble;
    };
    // The steps run in order on one button, and each row expects what the earlier rows left
    // standing. After "award", for example, the error is still shown, because nothing has cleared
    // it yet.
    const std::vector<Step> steps{
        {"error", [](MenuButton& b) { b.ShowErrorNotification(); }, true, true, false, false},
        {"award", [](MenuButton& b) { b.ShowAwardXPNotification(); }, true, true, true, false},
        {"error cleared, award still shown", [](MenuButton& b) { b.ClearErrorNotification(); }, true, false,
         true, false},
        {"award cleared", [](MenuButton& b) { b.ClearAwardXPNotification(); }, false, false, false, false},
        {"invitation alone", [](MenuButton& b) { b.ShowInviteNotification(); }, false, false, false, true},
        {"error with the invitation", [](MenuButton& b) { b.ShowErrorNotification(); }, true, true, false,
         true},
        {"error cleared, the bubble still shown", [](MenuButton& b) { b.ClearErrorNotification(); }, true,
         false, false, true},
        {"invitation cleared", [](MenuButton& b) { b.ClearInviteNotification(); }, false, false, false,
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.call(button);
        EXPECT_EQ(Shown("Button/Dot"), step.dot);
        EXPECT_EQ(Shown("Button/ErrorNotification"), step.error);
        EXPECT_EQ(Shown("Button/AwardXPNotification"), step.award);
        EXPECT_EQ(Shown("NotificationBubble"), step.bubble);
        EXPECT_EQ(Shown("NotificationBubble/InviteNotification"), step.bubble);
    }
}

TEST_F(MenuButtonTest, ATapHidesTheDotAndOpensTheMenuLeavingTheNotices) {
    // The dot is not worked out from the notices alone: the tap puts it out while the error notice
    // that lit it stays up.
    button.ShowErrorNotification();
    ASSERT_TRUE(phone.canvas.Click(std::string(root) + "Button"));
    EXPECT_FALSE(Shown("Button/Dot"));
    EXPECT_TRUE(Shown("Button/ErrorNotification"));
    EXPECT_TRUE(menu.ActiveSelf());
}

TEST_F(MenuButtonTest, HidingTheButtonHidesItsTree) {
    button.SetActive(false);
    EXPECT_FALSE(phone.Visible(std::string(root) + "Button"));
    button.SetActive(true);
    EXPECT_TRUE(phone.Visible(std::string(root) + "Button"));
}

TEST_F(MenuButtonTest, TheToggleShowsForTheGmAndOnSharedMapsAndATapTurnsIt) {
    lighting.SetVisionToggle(false);
    ASSERT_TRUE(phone.Visible(toggle));
    auto& vision = dynamic_cast<ui::Button&>(*phone.canvas.Find(toggle));
    vision.Click();
    EXPECT_TRUE(lighting.visionToggled);
    EXPECT_EQ(phone.LabelText(toggle + "/Label"), "Vision: all");
    // The background tells the state as well as the label does: the selected colour while vision
    // is on for all, the unselected one otherwise.
    EXPECT_EQ(vision.background, button.dMDarkVisionButton.selectedColor);
    vision.Click();
    EXPECT_FALSE(lighting.visionToggled);
    EXPECT_EQ(vision.background, button.dMDarkVisionButton.unselectedColor);

    lighting.FixVision(true);
    EXPECT_FALSE(phone.Visible(toggle)) << "not while forced";
    lighting.UnfixVision();
    EXPECT_TRUE(phone.Visible(toggle));

    scene.open.SignInAs(scene.open.ann);
    // The same value is set again after each change of user or map, so that the toggle is
    // refreshed against the new state.
    lighting.SetVisionToggle(false);
    EXPECT_FALSE(phone.Visible(toggle)) << "a player on a map of own sight";
    scene.maps.visibleMap->visionSetting = VisionSetting::shared;
    lighting.SetVisionToggle(false);
    EXPECT_TRUE(phone.Visible(toggle));
    // The map's vision setting is still shared here, so it is the world flag that hides the
    // toggle.
    scene.maps.visibleMap->world = true;
    lighting.SetVisionToggle(false);
    EXPECT_FALSE(phone.Visible(toggle)) << "never on a world map";
}

TEST_F(MenuButtonTest, WithTheInvitationShownTheToggleStandsFiveUnitsBelowItsTextAndGoesBackAfter) {
    lighting.SetVisionToggle(true);
    const ui::Rect first = RectOf(toggle);
    button.ShowInviteNotification();
    const ui::Rect under = RectOf(toggle);
    // The toggle is placed from the measured bottom of the text: a text ending at y 60 puts the
    // toggle's top at 65.
    EXPECT_FLOAT_EQ(under.y, RectOf(bubbleText).yMax() + 5);
    EXPECT_FLOAT_EQ(under.x, first.x) << "only the height moves";
    EXPECT_FLOAT_EQ(under.height, first.height);
    // A refresh must not send the toggle back to its first place while the bubble is still open.
    lighting.SetVisionToggle(false);
    EXPECT_FLOAT_EQ(RectOf(toggle).y, under.y) << "a refresh keeps it under the bubble";

    button.ClearInviteNotification();
    EXPECT_FLOAT_EQ(RectOf(toggle).y, first.y);
    // Despite its name, originalHeight holds the y of the toggle's usual place, not the height of
    // its rect. It is what the toggle goes back to.
    EXPECT_EQ(button.dMDarkVisionButton.originalHeight, first.y);
}

TEST_F(MenuButtonTest, ABubbleWithoutItsTextIsReportedAndTheToggleGoesFarBelowItsPlace) {
    lighting.SetVisionToggle(true);
    const ui::Rect first = RectOf(toggle);
    // With the text gone there is no bottom edge to measure, so a fixed drop of 150 from the usual
    // place is used instead.
    button.notificationBubble.RemoveChild(*phone.canvas.Find(bubbleText));
    button.ShowInviteNotification();
    EXPECT_TRUE(scene.Reported("Can't find notificationText"));
    EXPECT_FLOAT_EQ(RectOf(toggle).y, first.y + 150);
}

} // namespace
} // namespace talemoot
