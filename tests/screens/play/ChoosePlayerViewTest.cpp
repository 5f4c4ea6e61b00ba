/*
 * Puts a ChoosePlayerView on a phone canvas and checks whom it lists and what a tap on a row does.
 * Labels are read from the view's row objects, while visibility and taps go through canvas paths,
 * so both the data and what is on screen are covered. The canvas is updated between a Show and a
 * look-up by path.
 */
#include "screens/play/ChoosePlayerView.h"

#include "support/MenuScene.h"
#include "ui/Button.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
// Rows are named Player0, Player1 and so on in the order shown, so with Ann and Bob listed Player1
// is Bob.
constexpr std::string_view players = "Canvas/ChoosePlayerView/Panel/Body/Viewport/Content/Players/";

class ChoosePlayerViewTest : public ::testing::Test {
protected:
    ChoosePlayerViewTest() { view.AttachView(menu.phone.canvas); }

    // The rows' labels.
    Strings Shown() const {
        Strings names;
        for (const auto& row : view.Rows()) {
            names.push_back(row->text.GetLabel().Text());
        }
        return names;
    }

    testing::MenuScene menu;
    // Declared after menu because its initialiser creates the view in menu's scene; members are
    // built in declaration order.
    ChoosePlayerView& view = menu.scene.env.scene.Create<ChoosePlayerView>();
};

TEST_F(ChoosePlayerViewTest, EveryOtherPlayerInTheGamesOrderAndEachShowStartsAfresh) {
    view.Show();
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_EQ(Shown(), (Strings{"Ann", "Bob"}));
    menu.scene.open.game->players.push_back({"p-cy", "<b>Cy</b>"});
    // One character over the limit: 3001 come in, and the label keeps 3000 and adds "...". Cy's
    // tags stay in the label as written.
    menu.scene.open.game->players.push_back({"p-long", std::string(3001, 'x')});
    view.Show();
    menu.phone.canvas.Update();
    EXPECT_EQ(Shown(), (Strings{"Ann", "Bob", "<b>Cy</b>", std::string(3000, 'x') + "..."}));
    EXPECT_TRUE(menu.phone.Visible(std::string(players) + "Player3"));
    // Four players are listed, so the rows end at Player3. A row too many here would mean that the
    // second Show added to the first one's rows.
    EXPECT_EQ(menu.phone.canvas.Find(std::string(players) + "Player4"), nullptr);
}

TEST_F(ChoosePlayerViewTest, ChoosingAPlayerHidesTheViewAndShowsTheBoardAsThatPlayer) {
    view.Show();
    menu.phone.canvas.Update();
    ASSERT_TRUE(menu.Tap(std::string(players) + "Player1"));
    EXPECT_FALSE(view.ActiveSelf());
    ASSERT_TRUE(menu.scene.open.play.viewPlayer);
    EXPECT_EQ(menu.scene.open.play.viewPlayer->id, "p-bob");
    EXPECT_TRUE(menu.scene.open.play.ViewingPlayer());
}

} // namespace
} // namespace talemoot
