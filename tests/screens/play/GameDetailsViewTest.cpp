/*
 * Checks the details a player sees of an open game: its name, the rule for skipping turns, and the
 * button for leaving. The skip rule is tested by showing one view again and again with different
 * delays. Leaving goes from the tap to a dialog and, once confirmed, to a request that the test
 * answers itself, with the loading view up in between. The list in menu.games tells whether the
 * game was really left.
 */
#include "screens/play/GameDetailsView.h"

#include "support/MenuScene.h"
#include "ui/Label.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

constexpr std::string_view body = "Canvas/GameDetailsView/Panel/Body/Viewport/Content/";

class GameDetailsViewTest : public ::testing::Test {
protected:
    GameDetailsViewTest() {
        view.AttachView(menu.phone.canvas);
        // Ann is an ordinary player, who may leave. The test about the GM signs in again before
        // its Show.
        menu.scene.open.SignInAs(menu.scene.open.ann);
    }

    std::string Text(std::string_view part) {
        return menu.phone.LabelText(std::string(body) + std::string(part));
    }
    bool Shown(std::string_view part) { return menu.phone.Visible(std::string(body) + std::string(part)); }

    testing::MenuScene menu;
    GameDetailsView& view = menu.scene.env.scene.Create<GameDetailsView>();
};

TEST_F(GameDetailsViewTest, TheSkipDelayIsToldByItsLabelOrItsMinutesEachShowFromTheTemplate) {
    struct Case {
        int32_t minutes;
        std::string skip;
        // Empty: the details are hidden.
        std::string details;
    };
    // One view through all of them: each show fills the template afresh, not the last show's text.
    const Case cases[] = {
        {45, "Enabled",
         "Once a turn has lasted 45 minutes, any player may skip it, as long as the creature's player has "
         "taken no action for 10 minutes."},
        {120, "Enabled",
         "Once a turn has lasted 2 hours, any player may skip it, as long as the creature's player has taken "
         "no action for 10 minutes."},
        {0, "Disabled", ""},
        {-5, "Disabled", ""},
        {4320, "Enabled",
         "Once a turn has lasted 3 days, any player may skip it, as long as the creature's player has taken "
         "no "
         "action for 10 minutes."},
    };
    // 120 and 4320 minutes match a named delay (2 hours, and 3 days of 1440 minutes each), while
    // 45 matches none and is told in minutes. Zero and a negative number both count as disabled.
    // The disabled cases stand between enabled ones, so the details must hide and then come back
    // with new text.
    for (const Case& c : cases) {
        menu.scene.open.game->skipAfterMinutes = c.minutes;
        view.Show();
        menu.phone.canvas.Update();
        // The minutes are added to each check to tell which case failed.
        EXPECT_EQ(Text("Name"), "Crypt") << c.minutes;
        EXPECT_EQ(Text("Skip"), c.skip) << c.minutes;
        EXPECT_EQ(Shown("SkipDetails"), !c.details.empty()) << c.minutes;
        // With skipping disabled only the hiding matters; what text the hidden label still holds
        // is left open.
        if (!c.details.empty()) {
            EXPECT_EQ(Text("SkipDetails"), c.details) << c.minutes;
        }
        view.Hide();
    }
}

TEST_F(GameDetailsViewTest, TheGmIsToldToDeleteTheGameInsteadOfLeavingIt) {
    menu.scene.open.SignInAs(menu.scene.open.gm);
    view.Show();
    // Taken before the tap, so the comparison below shows that the GM's tap is turned down on the
    // device without asking the server.
    const std::size_t asked = menu.Asked().size();
    ASSERT_TRUE(menu.Tap(std::string(body) + "LeaveGame"));
    EXPECT_EQ(menu.scene.dialog.Message(), "The GM can't leave game, to delete the game go to 'Edit Game'.");
    // One button only: the GM gets an explanation, not a choice that could lead on to leaving.
    EXPECT_EQ(menu.scene.dialog.Buttons(), std::vector<std::string>{"OK"});
    menu.scene.dialog.Press(0);
    EXPECT_EQ(menu.Asked().size(), asked);
    EXPECT_TRUE(view.ActiveSelf());
}

TEST_F(GameDetailsViewTest, APlayerWhoConfirmsLeavesTheGameAndItGoesFromTheList) {
    view.Show();
    ASSERT_TRUE(menu.Tap(std::string(body) + "LeaveGame"));
    EXPECT_EQ(menu.scene.dialog.Message(),
              "This will remove you from the game 'Crypt' permanently, are you sure?");
    menu.Confirm();
    // Unlike the GM's refusal, a confirmed leave closes the details at once and shows the loading
    // view until the answer comes.
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_TRUE(menu.scene.loading.ActiveSelf());
    EXPECT_EQ(menu.Asked().back(), "games/leave");

    menu.Answer(200, "");
    EXPECT_FALSE(menu.scene.loading.ActiveSelf());
    EXPECT_FALSE(menu.scene.dialog.IsShowing());
    EXPECT_TRUE(menu.games.games.empty());
}

TEST_F(GameDetailsViewTest, ARefusedLeaveIsToldAsTheServerWroteItAndTheGameStaysListed) {
    // Changed before Show and the tap, since the question is put together from the game's name.
    menu.scene.open.game->name = "<b>Crypt</b>";
    view.Show();
    ASSERT_TRUE(menu.Tap(std::string(body) + "LeaveGame"));
    // The name is shown as written, not as markup.
    EXPECT_EQ(menu.scene.dialog.Message(), "This will remove you from the game '" +
                                               ui::LiteralText("<b>Crypt</b>") +
                                               "' permanently, are you sure?");
    menu.Confirm();
    menu.Answer(403, "Not a <i>member</i>");
    EXPECT_FALSE(menu.scene.loading.ActiveSelf());
    EXPECT_EQ(menu.scene.dialog.Message(), ui::LiteralText("Not a <i>member</i>"));
    // The refusal ends the loading view but must not touch the list: the player is still in the
    // game.
    EXPECT_EQ(menu.games.games.size(), 1u);
}

TEST_F(GameDetailsViewTest, CancellingTheConfirmationLeavesNothing) {
    view.Show();
    ASSERT_TRUE(menu.Tap(std::string(body) + "LeaveGame"));
    const std::size_t asked = menu.Asked().size();
    // Button 1 is the one that cancels. Nothing is asked and the details stay open, whereas
    // confirming closes them.
    menu.scene.dialog.Press(1);
    EXPECT_EQ(menu.Asked().size(), asked);
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_FALSE(menu.scene.loading.ActiveSelf());
}

} // namespace
} // namespace talemoot
