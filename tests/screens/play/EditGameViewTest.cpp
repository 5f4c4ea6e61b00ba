/*
 * Checks the GM's settings: the skip delay, kicking a player, handing over the GM role and
 * deleting the game. Two routes to the server are followed. The delay leaves as a "game" record
 * through the scene's logs and is read back with SentSkipAfter, while the other three are requests
 * that a test confirms in the dialog, finds in menu.Asked() and answers by hand with menu.Answer.
 * What the view shows between the request and the answer is therefore tested as well as the
 * outcome.
 */
#include "screens/play/EditGameView.h"

#include "screens/common/LabeledToggle.h"
#include "support/MenuScene.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
// The common start of the paths to the view's parts; Path() appends the rest, such as "Save" or
// "Players/Player2/Kick".
constexpr std::string_view body = "Canvas/EditGameView/Panel/Body/Viewport/Content/";

// The GM's settings of "Crypt" on a phone.
class EditGameViewTest : public ::testing::Test {
protected:
    EditGameViewTest() { view.AttachView(menu.phone.canvas); }

    std::string Path(std::string_view part) const { return std::string(body) + std::string(part); }
    bool Shown(std::string_view part) { return menu.phone.Visible(Path(part)); }
    std::string Text(std::string_view part) { return menu.phone.LabelText(Path(part)); }
    // The names of the rows shown, each with "+kick" where it has the button.
    Strings Rows() {
        // The canvas is brought up to date first, so a test may call this straight after a kick or
        // an answer. Five places are looked at although the game has three members, so a row left
        // over from an earlier show is noticed. A hidden row is left out, just like one that
        // doesn't exist; view.Rows() tells the two apart.
        menu.phone.canvas.Update();
        Strings shown;
        for (int i = 0; i < 5; ++i) {
            const std::string row = "Players/Player" + std::to_string(i);
            if (Shown(row)) {
                shown.push_back(Text(row + "/Name") + (Shown(row + "/Kick") ? "+kick" : ""));
            }
        }
        return shown;
    }
    // The skip delay the one record sent carries; none when nothing was sent.
    std::optional<int32_t> SentSkipAfter() {
        const auto sent = menu.scene.TakeSent();
        if (!sent) {
            // Nothing sent must stay distinct from a delay of 0, which is what saving with the
            // toggle off sends.
            return std::nullopt;
        }
        EXPECT_EQ(sent->size(), 1u);
        EXPECT_EQ(sent->front().Get("type"), "game");
        return sent->front().GetInt("skip_after");
    }
    void Kick(int row) {
        // The message names Bob, so this helper fits only the row that is his, row 2. A failed
        // ASSERT here leaves the helper but not the test that called it, which runs on.
        ASSERT_TRUE(menu.Tap(Path("Players/Player" + std::to_string(row) + "/Kick")));
        ASSERT_EQ(menu.scene.dialog.Message(), "Are you sure you want to kick Bob from the game?");
        menu.Confirm();
    }

    testing::MenuScene menu;
    EditGameView& view = menu.scene.env.scene.Create<EditGameView>();
};

TEST_F(EditGameViewTest, ADelayNotAmongTheOptionsSelectsTheFirstAndIsSentOnlyWhenSaved) {
    // 45 minutes lies between the options of 15 and 30, so the dropdown falls back to index 0 and
    // the text speaks of 15 minutes. The game's own 45 is not overwritten by merely opening the
    // settings: there is no Save button and no record.
    menu.scene.open.game->skipAfterMinutes = 45;
    view.Show();
    menu.phone.canvas.Update();
    EXPECT_TRUE(view.skipToggle->toggle.IsOn());
    EXPECT_TRUE(Shown("SkipSection"));
    EXPECT_EQ(view.skipAfterDropdown->Index(), 0);
    EXPECT_TRUE(menu.scene.env.Logged("skipAfterOptions value was not found in array: 45"));
    EXPECT_EQ(Text("SkipSection/Skip"),
              "Other players may skip a turn that has lasted 15 minutes once its player "
              "has taken no action for 10 minutes.");
    EXPECT_FALSE(Shown("Save"));
    EXPECT_EQ(SentSkipAfter(), std::nullopt);

    // Index 0 is selected already, yet choosing it counts as an edit and brings the Save button.
    // That is how a GM accepts the fallback.
    view.skipAfterDropdown->Choose(0);
    menu.phone.canvas.Update();
    ASSERT_TRUE(menu.Tap(Path("Save")));
    EXPECT_EQ(SentSkipAfter(), 15);
    EXPECT_FALSE(Shown("Save"));
}

TEST_F(EditGameViewTest, EditsShowTheSaveButtonAndTheTextOfTheChosenDelay) {
    menu.scene.open.game->skipAfterMinutes = 0;
    view.Show();
    menu.phone.canvas.Update();
    EXPECT_FALSE(view.skipToggle->toggle.IsOn());
    EXPECT_FALSE(Shown("SkipSection"));
    EXPECT_EQ(view.skipAfterDropdown->Options(),
              (Strings{"15 minutes", "30 minutes", "an hour", "2 hours", "4 hours", "8 hours", "a day",
                       "2 days", "3 days"}));

    view.skipToggle->ToggleToggle();
    // Index 3 is "2 hours", which goes out as 120 minutes.
    view.skipAfterDropdown->Choose(3);
    menu.phone.canvas.Update();
    EXPECT_TRUE(Shown("SkipSection"));
    EXPECT_TRUE(Shown("Save"));
    EXPECT_EQ(Text("SkipSection/Skip"),
              "Other players may skip a turn that has lasted 2 hours once its player "
              "has taken no action for 10 minutes.");
    ASSERT_TRUE(menu.Tap(Path("Save")));
    EXPECT_EQ(SentSkipAfter(), 120);
}

TEST_F(EditGameViewTest, SavingWithTheToggleOffSendsNoDelay) {
    // 1440 minutes are 24 hours of 60, "a day" at index 6. The dropdown keeps that choice when the
    // toggle goes off, but the record carries 0.
    menu.scene.open.game->skipAfterMinutes = 1440;
    view.Show();
    EXPECT_EQ(view.skipAfterDropdown->Index(), 6);
    view.skipToggle->ToggleToggle();
    view.Save();
    EXPECT_EQ(SentSkipAfter(), 0);
}

TEST_F(EditGameViewTest, ARefusedSaveLeavesTheSaveButtonToTryAgain) {
    view.Show();
    view.skipToggle->ToggleToggle();
    view.Save();
    // The first log is still on its way: the second is refused.
    ASSERT_TRUE(menu.scene.logs.pendingLog);
    // Index 2 is "an hour". Had this second save gone through, the record read below would say 60;
    // it still carries the 15 of the first.
    view.skipAfterDropdown->Choose(2);
    view.Save();
    menu.phone.canvas.Update();
    EXPECT_TRUE(Shown("Save"));
    EXPECT_EQ(SentSkipAfter(), 15);
}

TEST_F(EditGameViewTest, EveryMemberHasARowAndOnlyTheGmsOwnHasNoKickButton) {
    // Index 2 is Bob, after Gwen and Ann. The tags must reach his row as plain text.
    menu.scene.open.game->players[2].name = "<b>Bob</b>";
    view.Show();
    EXPECT_EQ(Rows(), (Strings{"Gwen", "Ann+kick", "<b>Bob</b>+kick"}));
}

TEST_F(EditGameViewTest, AKickedPlayersRowGoesOnceTheServerAgrees) {
    view.Show();
    Kick(2);
    // The row is hidden as soon as the kick is confirmed, before any answer has come.
    EXPECT_EQ(Rows(), (Strings{"Gwen", "Ann+kick"}));
    EXPECT_EQ(menu.Asked().back(), "games/kick");
    menu.Answer(200,
                R"({"id":"g-1","name":"Crypt","dm_player_id":"gm-1","players":[{"id":"gm-1","name":"Gwen"},)"
                R"({"id":"p-ann","name":"Ann"}]})");
    EXPECT_EQ(Rows(), (Strings{"Gwen", "Ann+kick"}));
    // The row object itself is gone now, not only hidden as it was while the request ran.
    EXPECT_EQ(view.Rows().size(), 2u);
    EXPECT_FALSE(menu.scene.dialog.IsShowing());
    // The game the server returned is the open game's now: the settings shown again agree.
    view.Show();
    EXPECT_EQ(Rows(), (Strings{"Gwen", "Ann+kick"}));
}

TEST_F(EditGameViewTest, AFailedKickBringsTheRowBackAndTellsTheServersText) {
    view.Show();
    Kick(2);
    menu.Answer(403, "Bob <i>is</i> protected");
    EXPECT_EQ(Rows(), (Strings{"Gwen", "Ann+kick", "Bob+kick"}));
    // The dialog reads markup, so the server's text has to arrive there in its literal form or the
    // tags would style it.
    EXPECT_EQ(menu.scene.dialog.Message(), ui::LiteralText("Bob <i>is</i> protected"));
}

TEST_F(EditGameViewTest, AKickAnswerAfterTheViewShowsAnotherGameLeavesItsRowsAndStillTellsTheError) {
    view.Show();
    Kick(2);
    // Another game with a member of the same id is open and its settings shown when the answer comes.
    auto other = std::make_shared<Game>(*menu.scene.open.game);
    // A copy with the same members under another id, so only the game's id can tell that the
    // answer belongs elsewhere.
    other->id = "g-2";
    menu.scene.open.play.currentGame = other;
    view.Show();
    // The answer for g-1 has no players at all. Applied to the rows of g-2 it would empty them.
    menu.Answer(200, R"({"id":"g-1","name":"Crypt","dm_player_id":"gm-1","players":[]})");
    EXPECT_EQ(Rows(), (Strings{"Gwen", "Ann+kick", "Bob+kick"}));

    // The same the other way round: the kick is asked in g-2, and g-1 is on show when it fails.
    // The error is still told, since the GM did ask for it, but the rows stay as they are.
    Kick(2);
    menu.scene.open.play.currentGame = menu.scene.open.game;
    view.Show();
    menu.Answer(500, "gone");
    EXPECT_EQ(menu.scene.dialog.Message(), "gone");
    EXPECT_EQ(Rows(), (Strings{"Gwen", "Ann+kick", "Bob+kick"}));
}

TEST_F(EditGameViewTest, AKickConfirmedAfterAnotherGameOpenedAsksNothing) {
    view.Show();
    ASSERT_TRUE(menu.Tap(Path("Players/Player2/Kick")));
    // Counted after the tap and before the confirmation, so that a request sent by either the
    // change of game or the confirming would show.
    const std::size_t asked = menu.Asked().size();
    auto other = std::make_shared<Game>(*menu.scene.open.game);
    other->id = "g-2";
    menu.scene.open.play.currentGame = other;
    menu.Confirm();
    EXPECT_EQ(menu.Asked().size(), asked);
}

TEST_F(EditGameViewTest, HandingOverTheGmRoleAsksWhoThenConfirms) {
    view.Show();
    ASSERT_TRUE(menu.Tap(Path("ChangeDM")));
    EXPECT_EQ(menu.scene.dialog.Message(),
              "Which player do you want to make the new GM? You will not be GM anymore after you do this.");
    EXPECT_EQ(menu.scene.dialog.Buttons(), (Strings{"Ann", "Bob", "Cancel"}));
    EXPECT_TRUE(menu.scene.dialog.VerticalButtons());
    // Buttons count from 0, so 1 is Bob, and the next question must name him.
    menu.scene.dialog.Press(1);
    EXPECT_EQ(menu.scene.dialog.Message(),
              "Are you sure you want to make Bob the GM? You will lose all of your game "
              "master powers and abilities, and be demoted to a lowly player.");
    menu.Confirm();
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_EQ(menu.Asked().back(), "games/change_dm");
    const std::string url = menu.scene.open.ports.http.Requests().back().url;
    // The name in the question and the id in the request have to be the same player's; the address
    // is printed if they are not.
    EXPECT_NE(url.find("new_dm_player_id=p-bob"), std::string::npos) << url;
}

TEST_F(EditGameViewTest, HandingOverTheGmRoleAloneFlashesThatThereIsNobody) {
    // With the GM as the only member there is nobody to offer, so a flash message takes the place
    // of an empty dialog.
    menu.scene.open.game->players = {menu.scene.open.gm};
    view.Show();
    ASSERT_TRUE(menu.Tap(Path("ChangeDM")));
    EXPECT_EQ(menu.flash.Text(), "No other players");
    EXPECT_FALSE(menu.scene.dialog.IsShowing());
}

TEST_F(EditGameViewTest, DeletingConfirmsThenTellsAFailureAsTheServerWroteIt) {
    view.Show();
    ASSERT_TRUE(menu.Tap(Path("Delete")));
    // The settings close on the tap, before the question is answered. That is why the second
    // attempt below has to call Show again.
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_EQ(menu.scene.dialog.Message(),
              "Are you absolutely sure you want to delete this game?\n\nThis operation cannot be undone.");
    menu.Confirm();
    EXPECT_TRUE(menu.scene.loading.ActiveSelf());
    EXPECT_EQ(menu.Asked().back(), "games/");
    menu.Answer(403, "Only the GM");
    EXPECT_FALSE(menu.scene.loading.ActiveSelf());
    EXPECT_EQ(menu.scene.dialog.Message(), "Only the GM");
    // A refused deletion leaves the game in the list; only the 200 further down takes it out.
    EXPECT_EQ(menu.games.games.size(), 1u);

    view.Show();
    ASSERT_TRUE(menu.Tap(Path("Delete")));
    menu.Confirm();
    menu.Answer(200, "");
    EXPECT_FALSE(menu.scene.loading.ActiveSelf());
    EXPECT_TRUE(menu.games.games.empty());
}

} // namespace
} // namespace talemoot
