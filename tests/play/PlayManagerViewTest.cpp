/*
 * Checks what PlayManager does to the views of an open game: who counts as GM, what is selected,
 * which entity is acted for, and how the board is cleared. The fixture connects the manager by
 * hand to the details view, indicator and action panel, and its listeners write to one string that
 * Ran reads and empties. The tests call the manager and then compare that string with the state of
 * the panels, since the order of the steps matters as much as their result. No channel is opened,
 * because OpenGame starts with a game already open.
 */
#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "platform/Files.h"
#include "play/PlayManager.h"
#include "screens/common/BottomPanel.h"
#include "screens/play/ActionPanel.h"
#include "screens/play/ChatField.h"
#include "screens/play/TurnStatusView.h"
#include "support/CameraFocus.h"
#include "support/DetailsPanel.h"
#include "support/OpenGame.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"
#include "sync/ChatHistory.h"
#include "sync/LogManager.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

// The open game's roles, views and selection, with the panels they show on.
// The chat field with its widgets, as the chat tab holds it.
ChatField& Attached(ChatField& field, ui::Widget& host) {
    // Gives the field back so that a reference member can be initialised with a field that already
    // has its widgets. The host must exist by then, which is why chatHost is declared above
    // chatField.
    field.AttachView(host);
    return field;
}

class PlayManagerViewTest : public ::testing::Test {
protected:
    PlayManagerViewTest() {
        env.screens.views.actionPanel = &actionPanel;
        open.play.detailsView = &details;
        open.play.selectedIndicator = &selectedIndicator;
        open.play.activeEntityChangedCallbacks.Add([this] { ran += "active "; });
        open.play.viewPlayerChangedCallbacks.Add([this] { ran += "view "; });
        open.play.selectedCallbacks.Add([this](Entity& entity) { ran += "selected " + entity.id + " "; });
        open.play.unselectedCallbacks.Add([this](Entity& entity) { ran += "unselected " + entity.id + " "; });
        env.Frames(1);
        // Shown from the start, so that a test can tell when unselecting hides it.
        actionPanel.SetActive(true);
    }

    // Reads and empties in one step, so each check sees what ran since the last one. Called
    // without using the result, it throws away what the setup of a test caused.
    std::string Ran() { return std::exchange(ran, {}); }

    // Before the scene, so that the callbacks the scene runs while it is torn down still find it.
    std::string ran;
    ui::Widget chatHost;
    testing::TestEnvironment env;
    testing::OpenGame open{env.scene};
    testing::TempFolder folder;
    platform::Files files{folder.Path()};
    LogManager& logs = env.scene.Create<LogManager>(files);
    MapManager& maps = env.scene.Create<MapManager>();
    LightingManager& lighting = env.scene.Create<LightingManager>();
    ChatHistory& chat = env.scene.Create<ChatHistory>();
    ChatField& chatField = Attached(env.scene.Create<ChatField>(), chatHost);
    BottomPanel& bottom = env.scene.Create<BottomPanel>();
    TurnStatusView& turnStatus = env.scene.Create<TurnStatusView>();
    ActionPanel& actionPanel = env.scene.Create<ActionPanel>();
    Indicator& selectedIndicator = env.scene.Create<Indicator>("selected");
    testing::DetailsPanel panel{env.scene};
    DetailsView& details = panel.view;
};

TEST_F(PlayManagerViewTest, RolesFollowTheGameAndTheViewedPlayer) {
    EXPECT_TRUE(open.play.IsGm());
    EXPECT_TRUE(open.play.IsGmMode());
    EXPECT_FALSE(open.play.ViewingPlayer());
    // Being GM depends on the game and on who is signed in, GM mode also on whose view is shown.
    // Looking through Ann's eyes ends the mode but not the role.
    open.play.viewPlayer = open.ann;
    EXPECT_TRUE(open.play.IsGm());
    EXPECT_FALSE(open.play.IsGmMode());
    EXPECT_TRUE(open.play.ViewingPlayer());
    open.play.currentGame.reset();
    EXPECT_FALSE(open.play.IsGm());

    // A plain Entity, not a creature like those Place makes: it can be the active entity, but
    // ActiveCharacter has to answer with null for it.
    Entity& chest = env.scene.Create<Entity>("chest");
    open.play.activeEntity = &chest;
    EXPECT_EQ(open.play.ActiveCharacter(), nullptr);
    auto& orc = open.Place("100000001", std::nullopt);
    open.play.activeEntity = &orc;
    EXPECT_EQ(open.play.ActiveCharacter(), &orc);
}

TEST_F(PlayManagerViewTest, SelectingShowsMarksAndTellsOnceAndAContainedThingShowsNoDetails) {
    auto& orc = open.Place("100000001", std::nullopt);
    orc.SetPositionInt({2, 3});
    open.play.Select(&orc);
    EXPECT_EQ(Ran(), "selected 100000001 ");
    EXPECT_EQ(details.entity, &orc);
    EXPECT_EQ(panel.Row("position"), "2,3");
    EXPECT_TRUE(testing::FocusedOn(open.cameras, orc));
    EXPECT_EQ(selectedIndicator.Target(), &orc);
    open.play.Select(&orc);
    EXPECT_EQ(Ran(), "") << "the selected entity again";

    // A preview moved it: unselecting puts it back.
    orc.SetPositionInt({7, 7});
    auto& chest = open.Place("100000002", std::nullopt);
    auto& pebble = open.Place("100000003", std::nullopt);
    // From here on the pebble lies in the chest. It can be selected and marked, but it gets no
    // details and no camera focus.
    pebble.SetParent(&chest);
    open.play.Select(&pebble);
    // The old entity is let go before the new one is announced, so listeners never hear of two
    // selected at once.
    EXPECT_EQ(Ran(), "unselected 100000001 selected 100000003 ");
    EXPECT_EQ(orc.PositionInt(), (engine::Vector2Int{2, 3}));
    EXPECT_EQ(details.entity, nullptr);
    // The camera still looks at the orc, which is back at 2,3 after the preview at 7,7.
    EXPECT_TRUE(testing::FocusedOn(open.cameras, orc));
    EXPECT_EQ(open.play.selectedEntity, &pebble);
    EXPECT_EQ(selectedIndicator.Target(), &pebble);
}

TEST_F(PlayManagerViewTest, UnselectingWithNothingSelectedHidesThePanelsAndTellsNoOne) {
    auto& orc = open.Place("100000001", std::nullopt);
    // The indicator and details are set up without Select, so selectedEntity stays null while the
    // panels are showing. Unselect must hide them all the same, but has no entity to tell the
    // listeners about.
    selectedIndicator.Indicate(&orc);
    details.Show(orc);
    open.play.Unselect();
    EXPECT_EQ(Ran(), "");
    EXPECT_FALSE(actionPanel.ActiveSelf());
    EXPECT_FALSE(selectedIndicator.ActiveSelf());
    EXPECT_EQ(details.entity, nullptr);
}

TEST_F(PlayManagerViewTest, DeletingTheSelectedEntityUnselectsIt) {
    auto& orc = open.Place("100000001", std::nullopt);
    // The delete below names the orc by its id, so it has to be registered to be found.
    open.models.Register(orc);
    open.play.Select(&orc);
    Ran();
    ChangeData remove;
    remove.Set("type", "delete");
    remove.Set("entity_id", "100000001");
    open.models.ProcessDelete(nullptr, remove);
    EXPECT_EQ(Ran(), "unselected 100000001 ");
    EXPECT_EQ(open.play.selectedEntity, nullptr);
    // Frames go by after the delete, to see that nothing selects the entity again.
    env.Frames(2);
    EXPECT_EQ(open.play.selectedEntity, nullptr);
}

TEST_F(PlayManagerViewTest, ClearingTheGameGoesStepByStepAndTellsNoActiveEntityListener) {
    auto& orc = open.Place("100000001", open.ann);
    open.play.SetActiveEntity(&orc);
    open.play.Select(&orc);
    logs.pendingLog = Log{};
    chat.SetRows({ChatRowData{}});
    chatField.Input().SetText("hello");
    lighting.visionToggled = true;
    Ran();
    std::string seen;
    // These two listeners write down what is still there at the moment they are called, which
    // shows the order of the steps: first the selection goes, with chat and pending log intact,
    // then the chat, with the entity and the log still there. The log and the entity go after
    // that.
    open.play.unselectedCallbacks.Add([&](Entity&) {
        seen += "unselected: chat " + std::to_string(chat.rowsData.size()) + ", log " +
                (logs.pendingLog ? "pending" : "none") + "; ";
    });
    chat.rowsCleared.Add([&] {
        seen += "chat cleared: entity " + std::string(open.models.GetEntity("100000001") ? "there" : "gone") +
                ", log " + (logs.pendingLog ? "pending" : "none") + "; ";
    });
    open.play.ClearMost();
    EXPECT_EQ(seen, "unselected: chat 1, log pending; chat cleared: entity there, log pending; ");
    // The active entity becomes null below without an "active " here, so a listener of
    // activeEntityChangedCallbacks does not learn of it when the game is cleared.
    EXPECT_EQ(Ran(), "unselected 100000001 ");
    EXPECT_EQ(open.play.activeEntity, nullptr);
    EXPECT_EQ(open.play.selectedEntity, nullptr);
    EXPECT_EQ(chatField.Input().Text(), "");
    EXPECT_FALSE(logs.pendingLog);
    EXPECT_EQ(open.models.GetEntity("100000001"), nullptr);
    ASSERT_NE(maps.CurrentMap(), nullptr);
    EXPECT_EQ(maps.CurrentMap()->id, MapManager::startMapId);
    EXPECT_FALSE(lighting.visionToggled);
    EXPECT_EQ(open.play.currentGame, open.game) << "the game itself stays";
}

TEST_F(PlayManagerViewTest, ThePlayerViewActsForTheCombatantOnTurnWhenItIsThePlayersElseTheirFirstEntity) {
    auto& orc = open.Place("100000001", std::nullopt);
    auto& annsFirst = open.Place("100000002", open.ann);
    auto& annsSecond = open.Place("100000003", open.ann);
    open.models.Register(orc);
    open.models.Register(annsFirst);
    open.models.Register(annsSecond);
    // Hidden, the strip refreshes only when asked to, not at each change it hears of.
    turnStatus.SetActive(false);
    const int refreshes = turnStatus.Refreshes();
    const int bottomRefreshes = bottom.Refreshes();

    // No player at all is reported as an error and changes nothing: the view stays with the GM and
    // no listener runs.
    open.play.ShowPlayerView(std::nullopt);
    EXPECT_EQ(env.Reports(), std::vector<std::string>{"can't set view to null player"});
    EXPECT_EQ(open.play.viewPlayer, open.gm);
    EXPECT_EQ(Ran(), "");

    open.play.ShowPlayerView(open.ann);
    EXPECT_EQ(open.play.viewPlayer, open.ann);
    EXPECT_EQ(open.play.activeEntity, &annsFirst);
    // The active entity changes before the view listeners run, so they already find the entity of
    // the player now shown.
    EXPECT_EQ(Ran(), "active view ");
    EXPECT_EQ(turnStatus.Refreshes(), refreshes + 1);
    EXPECT_EQ(bottom.Refreshes(), bottomRefreshes + 1);
    EXPECT_TRUE(bottom.chatTab->panel.IsActive());

    // Now one of Ann's own is on turn, so it goes before her first entity: 100000003 is chosen
    // instead of 100000002.
    open.game->current_initiative = annsSecond.id;
    open.play.ShowPlayerView(open.ann);
    EXPECT_EQ(open.play.activeEntity, &annsSecond);
    open.play.ShowPlayerView(open.bob);
    EXPECT_EQ(open.play.activeEntity, nullptr) << "Bob has nothing, and the turn is not his";

    // Back to the GM, in initiative with a monster on turn: the monster is acted for.
    open.game->current_initiative = orc.id;
    open.play.ResetPlayerView();
    EXPECT_EQ(open.play.viewPlayer, open.gm);
    EXPECT_TRUE(open.play.IsGmMode());
    EXPECT_EQ(open.play.activeEntity, &orc);
}

TEST_F(PlayManagerViewTest, TheGmsSavedActiveEntityComesBackAfterTheLoadUnlessItIsTheirTurn) {
    auto& orc = open.Place("100000001", std::nullopt);
    auto& door = env.scene.Create<Entity>("door");
    door.id = "100000002";
    // On the shown map, which the GM's toggle shows whole.
    door.mapId = std::string(MapManager::startMapId);
    open.models.Register(door);
    // The key carries the game's id, so that each game has its own saved entity.
    const std::string key = PlayManager::ActiveEntityKey("g-1");
    EXPECT_EQ(key, "active:g-1");

    // What is saved is the id, not the entity; it has to be looked up again among those loaded.
    open.ports.settings.SetString(key, orc.id);
    open.play.RestoreSavedActiveEntity();
    EXPECT_EQ(open.play.activeEntity, &orc);
    EXPECT_FALSE(lighting.visionToggled) << "a creature is acted for";

    // A player is not the GM; and on the GM's own turn nothing changes either.
    open.play.SetActiveEntity(nullptr);
    open.SignInAs(open.ann);
    open.play.RestoreSavedActiveEntity();
    EXPECT_EQ(open.play.activeEntity, nullptr);
    open.SignInAs(open.gm);
    // The orc belongs to no player, so its turn is the GM's own. The saved id is still there, but
    // the turn decides and nothing is restored.
    open.game->current_initiative = orc.id;
    open.play.RestoreSavedActiveEntity();
    EXPECT_EQ(open.play.activeEntity, nullptr);
    EXPECT_FALSE(lighting.visionToggled);

    // A saved thing that is no creature: the GM sees through the toggle.
    open.game->current_initiative.clear();
    open.ports.settings.SetString(key, door.id);
    open.play.RestoreSavedActiveEntity();
    EXPECT_EQ(open.play.activeEntity, &door);
    EXPECT_TRUE(lighting.visionToggled);

    open.play.FocusCameraOnActiveEntity();
    EXPECT_TRUE(testing::FocusedOn(open.cameras, door));
}

} // namespace
} // namespace talemoot
