/*
 * Checks which hint the watcher shows for a given state of the game. The fixture sets up every
 * widget that can carry a hint, and Shown() runs a check and a frame, then lists the names of the
 * hints that are visible. Comparing whole lists means that an extra hint fails a test just as a
 * missing one does. Tests change the game, the map, the signed-in player or the selection between
 * calls, so each expectation builds on the state left by the one before.
 */
#include "screens/lobby/NotificationWatcher.h"

#include "board/Map.h"
#include "rules/CharacterClassManager.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/GenericPlayPrompt.h"
#include "screens/editor/EditMapView.h"
#include "screens/play/PlayScreen.h"
#include "support/PhoneCanvas.h"
#include "support/SpellScene.h"
#include "ui/Button.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Hints = std::vector<std::string>;

// An open game, with the bottom panel, the menu button, the play screen and
// the hint bubble on a phone. Gwen is the GM, viewing as herself; the shown map has no tiles.
class NotificationWatcherTest : public ::testing::Test, protected testing::PhoneCanvas {
protected:
    NotificationWatcherTest() {
        scene.UseCatalogue();
        scene.maps.AddTemplates(scene.open.models.AllTemplates());
        scene.bottom.Attach(canvas, nullptr);
        // The tabs the GM's screens fill.
        for (BottomPanelTab* tab : {scene.bottom.mapTab, scene.bottom.addTab, scene.bottom.detailsTab}) {
            tab->filled = true;
            tab->background.SetActive(true);
        }
        scene.env.menuButton.Attach(canvas);
        screen.AttachView(canvas);
        screen.SetActive(true);
        bubble.AttachView(canvas);
        // Created after the panel, the menu button, the play screen and the bubble are attached,
        // so all of them are in place when the first frame runs.
        watcher = &scene.env.scene.Create<NotificationWatcher>();
        scene.Frames(1);
    }
    // The editing flag is static and outlives the fixture, so it is cleared here in case a test
    // ends while it is still set.
    ~NotificationWatcherTest() override { EditMapView::SetEditing(false); }

    // One tile at the origin is enough to end the map hint, which would otherwise come before the
    // others.
    void Floor() { scene.maps.Set({0, 0}, "stone_floor:0:"); }
    // Each hint shown now, after a check and a frame (the memorize hint comes a frame later).
    Hints Shown() {
        watcher->Check();
        scene.Frames(1);
        canvas.Update();
        return Now();
    }
    // Reads the widgets without asking for a check, which lets a test see what a callback or the
    // watcher's own routine did. Names come out in the order of the calls below, and a widget that
    // is null or inside a hidden parent is left out.
    Hints Now() {
        Hints hints;
        const auto add = [&](const ui::Widget* widget, const char* name) {
            if (widget != nullptr && widget->IsActiveInHierarchy()) {
                hints.emplace_back(name);
            }
        };
        add(watcher->mapPrompt, "map");
        add(&scene.env.menuButton.inviteNotification, "invite");
        add(&scene.env.menuButton.awardXPNotification, "award");
        add(watcher->entityPrompt, "entity");
        add(canvas.Find("Canvas/PlayScreen/Board/CreateCharacter"), "create");
        add(watcher->prepareSpellPrompt, "prepare");
        add(canvas.Find("Canvas/GenericPlayPrompt/Bubble"), "memorize");
        add(&scene.bottom.detailsTab->notificationPrompt, "level up");
        return hints;
    }

    // Has to stay first: scene refers into it, and the screen and the bubble are created through
    // scene.
    testing::SpellScene spells;
    testing::LogScene& scene = spells.scene;
    PlayScreen& screen = scene.env.scene.Create<PlayScreen>();
    GenericPlayPrompt& bubble = scene.env.scene.Create<GenericPlayPrompt>();
    NotificationWatcher* watcher = nullptr;
};

TEST_F(NotificationWatcherTest, TheGmGetsOnlyTheFirstHintThatApplies) {
    Game& game = *scene.open.game;
    // With the GM as the only player the invite hint is due too, yet the map hint wins until there
    // is a floor.
    game.players = {scene.open.gm};
    EXPECT_EQ(Shown(), Hints{}) << "the log has not loaded yet";
    scene.logs.DoneRecieved();
    // No check is called by the test here: the map hint appears because the watcher reacts to the
    // end of the load.
    scene.logs.initialLoadCompleteCallbacks.Run();
    canvas.Update();
    EXPECT_EQ(Now(), Hints{"map"}) << "no floor: the map comes first, even alone";
    EditMapView::SetEditing(true);
    EXPECT_EQ(Shown(), Hints{}) << "the map is being built";
    EditMapView::SetEditing(false);

    Floor();
    EXPECT_EQ(Shown(), Hints{"invite"});
    // A second player ends the invite hint, and a slain monster worth 50 brings up the award hint
    // in its place.
    game.players = {scene.open.gm, scene.open.ann};
    game.slainMonsters = {SlainMonster("Goblin", 50)};
    EXPECT_EQ(Shown(), Hints{"award"}) << "before the place-things hint";
    game.current_initiative = "1,10,100000001,False";
    EXPECT_EQ(Shown(), Hints{"entity"}) << "no award during a fight";
    EXPECT_TRUE(scene.env.Logged("entity prompt"));
    game.current_initiative = "none";
    // The slain monsters go as well, or the award hint would return with the end of the fight and
    // hide the one under test.
    game.slainMonsters.clear();
    scene.Make<PlayerCharacter>("100000001", "Pip");
    EXPECT_EQ(Shown(), Hints{"entity"}) << "a player character is not something placed";
    // A plain entity counts as something placed, and with that the GM's last hint is gone.
    scene.Make<Entity>("300000001", "chest");
    EXPECT_EQ(Shown(), Hints{});
}

TEST_F(NotificationWatcherTest, APlayerWithoutACharacterIsOfferedOneExceptOnAWorldMap) {
    scene.logs.DoneRecieved();
    Floor();
    scene.open.SignInAs(scene.open.ann);
    EXPECT_EQ(Shown(), Hints{"create"});
    // Only this flag changes between the three checks, so it alone turns the offer off and on
    // again.
    scene.maps.VisibleMap()->world = true;
    EXPECT_EQ(Shown(), Hints{});
    scene.maps.VisibleMap()->world = false;
    EXPECT_EQ(Shown(), Hints{"create"});
}

TEST_F(NotificationWatcherTest, ACasterWhoCanPrepareMoreIsRemindedOverItsFigureOrOnTheDetailsTab) {
    scene.logs.DoneRecieved();
    Floor();
    scene.open.SignInAs(scene.open.ann);
    // A first-level cleric with spells still to prepare; it must belong to Ann and be the active
    // entity for the reminder to concern her.
    PlayerCharacter& cleric = spells.Hero({{CharacterClassManager::cleric(), 1}});
    cleric.player = scene.open.ann;
    scene.open.play.SetActiveEntity(&cleric);
    EXPECT_EQ(Shown(), Hints{"memorize"}) << "nothing selected";
    // Only the selection changes and no check is asked for, so the move from the bubble to the
    // details tab is the routine's work within one frame.
    scene.open.play.selectedEntity = &cleric;
    scene.Frames(1);
    canvas.Update();
    EXPECT_EQ(Now(), Hints{"prepare"}) << "the routine follows the selection each frame";

    scene.open.game->current_initiative = "1,10,hero-1,False";
    EXPECT_EQ(Shown(), Hints{}) << "not during a fight";
}

TEST_F(NotificationWatcherTest, TheDetailsTabIsMarkedWhileTheActiveCharacterCanLevelUp) {
    scene.logs.DoneRecieved();
    Floor();
    scene.open.SignInAs(scene.open.ann);
    PlayerCharacter& fighter = spells.Hero({{CharacterClassManager::fighter(), 1}});
    fighter.player = scene.open.ann;
    // 300 is enough for a first-level fighter to level up; setting it back to 0 below removes the
    // mark.
    fighter.xp = 300;
    scene.open.play.SetActiveEntity(&fighter);
    EXPECT_EQ(Shown(), Hints{"level up"});
    Entity& chest = scene.Make<Entity>("300000001", "chest");
    // The fighter can still level up, but the details tab now concerns the chest, so the mark goes
    // until the fighter is selected again.
    scene.open.play.selectedEntity = &chest;
    EXPECT_EQ(Shown(), Hints{}) << "another entity selected";
    scene.open.play.selectedEntity = &fighter;
    EXPECT_EQ(Shown(), Hints{"level up"});
    fighter.xp = 0;
    EXPECT_EQ(Shown(), Hints{});
}

} // namespace
} // namespace talemoot
