/*
 * Checks the strip that tells a player whose turn it is and offers the buttons that fit the
 * moment. Most tests write the game's state directly (signed-in player, active entity, initiative,
 * map shown), call Refresh and read labels and buttons back from the phone canvas. The later tests
 * leave out that call and count refreshes or let time run, to check when the strip updates by
 * itself. The state lives in the shared scene, so the tables of cases reset it before each case.
 */
#include "screens/play/TurnStatusView.h"

#include "rules/PlayerCharacter.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "support/TestCreature.h"
#include "sync/ScreenPort.h"
#include "ui/Button.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

const std::string status = "Canvas/TurnStatusView/Status/";
const std::string buttonsPath = "Canvas/TurnStatusView/Buttons/";
// ShownButtons walks this list, so the expected lists in the tests must name their buttons in this
// order, whatever the layout on the canvas.
const Strings allButtons{"MoveButton",   "EndTurnButton", "SkipTurnButton",
                         "SelectButton", "GoToButton",    "GoToCurrentMapButton"};

// A player character with a fixed speed, so that the moves left can be worked out from the fields
// a test sets.
class TestHero final : public PlayerCharacter {
public:
    using PlayerCharacter::PlayerCharacter;
    int32_t BaseSpeed() const override { return 30; }
};

// The GM's device in an open game on the start map "0", with a second map "1" ("Crypt"): an orc
// without a player and Ann's hero on the start map, and the strip on a phone.
class TurnStatusViewTest : public ::testing::Test {
protected:
    TurnStatusViewTest() {
        ChangeData crypt;
        crypt.Set("type", "add_map");
        crypt.Set("map_id", "1");
        crypt.Set("name", "Crypt");
        scene.maps.ProcessAddMap(crypt);
        orc.SetName("orc");
        orc.mapId = "0";
        orc.baseSpeed = 30;
        // The hero is created straight in the scene, not through Place as the orc is, so the
        // fixture fills in its id, player and map and registers it by hand.
        hero.id = "100000002";
        hero.player = scene.open.ann;
        hero.SetName("Hero");
        hero.mapId = "0";
        scene.open.models.Register(hero);
        view.AttachView(phone.canvas);
        Frames(1);
    }

    // Each pass runs the scene's frame first and then updates the canvas, so the canvas sees what
    // that frame changed. The length of a frame can be raised to let game time run quickly: 59
    // frames of 1.0 make 59 seconds.
    void Frames(int count, double frameS = 1.0 / 60.0) {
        for (int frame = 0; frame < count; ++frame) {
            scene.env.Frames(1, frameS);
            phone.canvas.Update();
        }
    }
    // The turn of the creature, in an order of the orc and the hero.
    void TurnOf(const Character& creature) {
        // Both creatures get an entry, the orc at 15 before the hero at 10, and current_initiative
        // picks the one whose turn it is. A creature other than the orc gets the hero's entry.
        // Nothing is refreshed here, so callers refresh the view before they read it, and a case
        // may still change the state after this call.
        Game& game = *scene.open.game;
        game.initiatives = game.newInitiatives = {Initiative{15, 15, orc.id}, Initiative{10, 10, hero.id}};
        game.current_initiative = creature.id;
        game.initiative = creature.id == orc.id ? game.initiatives[0] : game.initiatives[1];
    }
    std::string Text(const std::string& label) { return phone.LabelText(status + label); }
    bool Shows(const std::string& label) { return phone.Visible(status + label); }
    // The turn buttons shown, each with its caption.
    Strings ShownButtons() {
        Strings shown;
        for (const std::string& name : allButtons) {
            if (phone.Visible(buttonsPath + name)) {
                shown.push_back(name + " " + phone.LabelText(buttonsPath + name + "/Label"));
            }
        }
        return shown;
    }
    // A missing chat tab counts as not selected.
    bool ChatTabSelected() const { return scene.bottom.chatTab && scene.bottom.chatTab->panel.IsActive(); }
    void LeaveChatTab() {
        // Puts the map tab in front before a click, so that a chat tab selected afterwards can
        // only come from that click.
        scene.bottom.mapTab->filled = true;
        ScreenPort::Get().SelectMapTab();
        ASSERT_FALSE(ChatTabSelected());
    }
    void Click(const std::string& button) {
        // The button is clicked as an object and not by a touch on the canvas, so its visibility
        // is checked first.
        ASSERT_TRUE(phone.Visible(buttonsPath + button)) << button;
        dynamic_cast<ui::Button&>(*phone.canvas.Find(buttonsPath + button)).Click();
    }

    // Declared first because the members below are created in it; it is therefore also destroyed
    // last.
    testing::LogScene scene;
    testing::TestCreature& orc = scene.open.Place("100000001", std::nullopt);
    TestHero& hero = scene.env.scene.Create<TestHero>("Hero");
    // After the creatures: it goes first, before they tell of their going.
    TurnStatusView& view = scene.env.scene.Create<TurnStatusView>();
    testing::PhoneCanvas phone;
};

TEST_F(TurnStatusViewTest, TheTurnTextTellsWhoActsAndInInitiativeWhoseTurnItIsWithTheCombatantsValues) {
    // A plain Entity and no creature, which makes the strip say "Entity" where it says "Character"
    // for the orc.
    Entity& chest = scene.Make<Entity>("100000003", "chest");
    chest.SetName("Chest");
    struct Case {
        const char* label;
        std::function<void()> arrange;
        std::string turn;
    };
    const std::vector<Case> cases{
        {"nobody active", [] {}, "<b>Character</b> none\nFree move"},
        {"a creature", [&] { scene.open.play.activeEntity = &orc; }, "<b>Character</b> orc\nFree move"},
        {"a thing", [&] { scene.open.play.activeEntity = &chest; }, "<b>Entity</b> Chest\nFree move"},
        {"the GM on the orc's turn",
         [&] {
             scene.open.play.activeEntity = &orc;
             TurnOf(orc);
         },
         "<b>Your Turn</b> orc"},
        {"the GM acting for the chest on the orc's turn",
         [&] {
             scene.open.play.activeEntity = &chest;
             TurnOf(orc);
         },
         "<b>Entity</b> Chest\n<b>Your Turn</b> orc"},
        {"the GM on the hero's turn",
         [&] {
             scene.open.play.activeEntity = &orc;
             TurnOf(hero);
         },
         "<b>Character</b> orc\n<b>Hero's turn</b>"},
        {"the hero's turn on another map",
         [&] {
             scene.open.play.activeEntity = &orc;
             TurnOf(hero);
             // Only the hero moves to the Crypt; the game's current map stays the start map, and
             // that difference brings the note about a different map.
             hero.mapId = "1";
         },
         "<b>Character</b> orc\n<b>Hero's turn</b> (on a different map)"},
        {"an entry whose creature has gone",
         [&] {
             scene.open.play.activeEntity = &orc;
             TurnOf(orc);
             // No creature has this id, so the name falls back to "Unknown" while the game still
             // counts as in initiative.
             scene.open.game->current_initiative = "100000099";
         },
         "<b>Character</b> orc\n<b>Unknown's turn</b>"},
    };
    for (const Case& c : cases) {
        // Undoes what the case before left behind. The initiative lists may stay filled: a
        // current_initiative of "none" is enough to give free move.
        scene.open.play.activeEntity = nullptr;
        scene.open.game->current_initiative = "none";
        hero.mapId = "0";
        c.arrange();
        view.Refresh();
        EXPECT_EQ(Text("Turn"), c.turn) << c.label;
        // The block of values belongs to initiative, so it is expected exactly when the text does
        // not say "Free move".
        EXPECT_EQ(Shows("CurrentTurnInfo"), c.turn.find("Free move") == std::string::npos) << c.label;
    }

    // The values are the current combatant's; an unknown one has none.
    EXPECT_EQ(Text("CurrentTurnInfo/Moves/Value"), "???");
    // The view still shows the last case of the table, whose combatant does not exist, so no new
    // arrangement is needed.
    EXPECT_EQ(Text("CurrentTurnInfo/Action/Value"), "???");
    EXPECT_EQ(Text("CurrentTurnInfo/Bonus/Value"), "???");
    EXPECT_FALSE(Shows("CurrentTurnInfo/ItemAction"));
    // The active entity is still the orc, so the values that follow prove that they are read from
    // the combatant and not from whoever is active.
    TurnOf(hero);
    hero.movesUsed = 10;
    hero.additionalMoves = 5;
    hero.bonusUsed = true;
    hero.itemActionUsed = true;
    hero.extraAttacks = 1;
    view.Refresh();
    // Speed 30 plus 5 additional moves less 10 used leaves 25.
    EXPECT_EQ(Text("CurrentTurnInfo/Moves/Value"), "25");
    EXPECT_EQ(Text("CurrentTurnInfo/Action/Value"), "Available");
    EXPECT_EQ(Text("CurrentTurnInfo/Bonus/Value"), "Used");
    EXPECT_TRUE(Shows("CurrentTurnInfo/ItemAction"));
    EXPECT_TRUE(Shows("CurrentTurnInfo/ExtraAttacks"));
    EXPECT_EQ(Text("CurrentTurnInfo/ExtraAttacks/Value"), "1");
    // 30 + 5 - 60 would be -25; the strip stops at 0.
    hero.movesUsed = 60;
    hero.actionUsed = true;
    // The rows for the item action and the extra attacks vanish when there is nothing to tell,
    // unlike the action and bonus rows, which switch between "Available" and "Used".
    hero.itemActionUsed = false;
    hero.extraAttacks = 0;
    view.Refresh();
    EXPECT_EQ(Text("CurrentTurnInfo/Moves/Value"), "0");
    EXPECT_EQ(Text("CurrentTurnInfo/Action/Value"), "Used");
    EXPECT_FALSE(Shows("CurrentTurnInfo/ItemAction"));
    EXPECT_FALSE(Shows("CurrentTurnInfo/ExtraAttacks"));

    // Names are shown as written.
    hero.SetName("<b>bold</b> hero");
    view.Refresh();
    // Each "<" in the name becomes "<lt>", so its tags are shown as text, while the bold tags the
    // strip itself puts around the turn stay in force.
    EXPECT_EQ(Text("Turn"), "<b>Character</b> orc\n<b><lt>b>bold<lt>/b> hero's turn</b>");
}

TEST_F(TurnStatusViewTest, TheGmViewingAsAPlayerSeesWhomAboveTheUsualTextAndTheMapAlways) {
    view.Refresh();
    EXPECT_FALSE(Shows("Map")) << "the GM looks at the current map";
    // Loading changes the map on view, not the game's current map, which is why the label goes on
    // naming the start map.
    scene.maps.Load("1");
    view.Refresh();
    EXPECT_TRUE(Shows("Map"));
    EXPECT_EQ(Text("Map"), "Active Map: Start Map");

    // No Refresh follows: showing the player's view must pick the hero as active entity and bring
    // the strip up to date by itself.
    scene.open.play.ShowPlayerView(Player{"p-ann", "Wanderer"});
    EXPECT_EQ(scene.open.play.activeEntity, &hero);
    EXPECT_EQ(Text("Turn"), "<b>Viewing as: Wanderer</b>\n<b>Character</b> Hero\nFree move");
    EXPECT_TRUE(Shows("Map"));
    EXPECT_EQ(Text("Map"), "Map: Start Map");

    // The name has 42 characters; the label keeps the first 32, up to "Drow", and adds three dots.
    scene.maps.CurrentMap()->name = "The Sunken Cathedral of the Drowned Saints";
    view.Refresh();
    EXPECT_EQ(Text("Map"), "Map: The Sunken Cathedral of the Drow...");
}

TEST_F(TurnStatusViewTest, TheButtonsFollowTheTurnTheMapShownAndTheActiveEntity) {
    struct Case {
        const char* label;
        std::function<void()> arrange;
        Strings shown;
    };
    const std::vector<Case> cases{
        {"the GM's creature on its turn",
         [&] {
             scene.open.play.activeEntity = &orc;
             TurnOf(orc);
         },
         {"MoveButton Move", "EndTurnButton End turn"}},
        {"the GM's creature on its turn, unable to move",
         [&] {
             scene.open.play.activeEntity = &orc;
             TurnOf(orc);
             // A creature without speed loses the move button but can still end its turn.
             orc.baseSpeed = 0;
         },
         {"EndTurnButton End turn"}},
        {"the GM's turn acting for another",
         [&] {
             // The turn is the GM's, but another entity is active, so the strip offers to select
             // the combatant in place of moving or ending the turn. The caption capitalises the
             // name "orc".
             scene.open.play.activeEntity = &hero;
             TurnOf(orc);
         },
         {"SelectButton Select Orc"}},
        {"the GM's turn on another map",
         [&] {
             scene.open.play.activeEntity = &orc;
             TurnOf(orc);
             // The orc is active already, yet selecting it is still offered, because another map
             // is on view.
             scene.maps.Load("1");
         },
         {"SelectButton Select Orc"}},
        {"the GM on a player's turn", [&] { TurnOf(hero); }, {"SkipTurnButton Skip turn"}},
        {"Bob on Ann's turn without a skip rule",
         [&] {
             scene.open.SignInAs(scene.open.bob);
             TurnOf(hero);
         },
         {}},
        {"another's turn, another map shown",
         [&] {
             TurnOf(hero);
             // The way back to the current map takes the place of the skip button that the GM has
             // on this turn when the current map is shown.
             scene.maps.Load("1");
         },
         {"GoToCurrentMapButton Go to Start Map"}},
        {"out of initiative, the GM's creature elsewhere",
         [&] {
             scene.open.play.activeEntity = &orc;
             orc.mapId = "1";
         },
         {"GoToButton Go to Orc (Crypt)"}},
        {"out of initiative, the GM's creature on no known map",
         [&] {
             scene.open.play.activeEntity = &orc;
             // No map has this id, so the caption cannot name one, but the button is still
             // offered.
             orc.mapId = "9";
         },
         {"GoToButton Go to Orc (Unknown map)"}},
        {"out of initiative, Ann's hero elsewhere",
         [&] {
             scene.open.SignInAs(scene.open.ann);
             scene.open.play.activeEntity = &hero;
             // A player gets no button towards an entity on another map, where the GM in the cases
             // above gets "Go to".
             hero.mapId = "1";
         },
         {}},
        {"out of initiative, a creature that can move",
         [&] { scene.open.play.activeEntity = &orc; },
         {"MoveButton Move"}},
        {"out of initiative, a creature that cannot",
         [&] {
             scene.open.play.activeEntity = &orc;
             orc.baseSpeed = 0;
         },
         {}},
        {"out of initiative, the GM looking at another map",
         [&] {
             scene.open.play.activeEntity = &orc;
             // The entity is on the start map and the GM looks elsewhere, so the button leads to
             // the entity. Ann, in the same position below, is led to the current map instead.
             scene.maps.Load("1");
         },
         {"GoToButton Go to Orc (Start Map)"}},
        {"out of initiative, Ann looking at another map",
         [&] {
             scene.open.SignInAs(scene.open.ann);
             scene.open.play.activeEntity = &hero;
             scene.maps.Load("1");
         },
         {"GoToCurrentMapButton Go to Start Map"}},
        {"nobody active, another map shown",
         [&] { scene.maps.Load("1"); },
         {"GoToCurrentMapButton Go to Start Map"}},
        {"nobody active, the current map", [] {}, {}},
        {"the action bar shown",
         [&] {
             scene.open.play.activeEntity = &orc;
             TurnOf(orc);
             // This hides the whole group, whatever the turn would offer. As the last case it also
             // leaves the group hidden for the check after the loop.
             view.HideButtons();
         },
         {}},
    };
    for (const Case& c : cases) {
        // Every case starts as the GM, out of initiative, on the start map, with both creatures
        // there and the orc able to move. ShowButtons undoes a case that hid the group. The reset
        // comes before arrange, which must have the last word, and Refresh comes after both.
        scene.open.SignInAs(scene.open.gm);
        scene.open.play.activeEntity = nullptr;
        scene.open.game->current_initiative = "none";
        scene.maps.Load("0");
        view.ShowButtons();
        orc.mapId = hero.mapId = "0";
        orc.baseSpeed = 30;
        c.arrange();
        view.Refresh();
        EXPECT_EQ(ShownButtons(), c.shown) << c.label;
    }
    EXPECT_FALSE(phone.Visible("Canvas/TurnStatusView/Buttons"));
}

TEST_F(TurnStatusViewTest, EndAndSkipHideTheirButtonAndARefusedLogShowsItAgainWithoutTheChat) {
    const std::vector<std::string> buttons{"EndTurnButton", "SkipTurnButton"};
    for (const std::string& button : buttons) {
        for (const bool refused : {false, true}) {
            const std::string label = button + (refused ? ", refused" : ", taken");
            // A click that was taken leaves its log pending, and that log would make the next send
            // fail.
            scene.logs.pendingLog.reset();
            scene.open.play.activeEntity = &orc;
            // The GM ends the turn on the orc and skips on the hero. The cast gives both branches
            // the common type Character, without which the conditional would not compile.
            TurnOf(button == "EndTurnButton" ? static_cast<Character&>(orc) : hero);
            view.Refresh();
            LeaveChatTab();
            if (refused) {
                // A log already on its way makes the click's own send fail. Its id 99 serves as a
                // mark: if it is still the pending one afterwards, nothing was sent in its place.
                scene.logs.pendingLog =
                    testing::LogScene::MakeLog(99, {testing::LogScene::Chat("on its way")});
            }
            Click(button);
            EXPECT_EQ(phone.Visible(buttonsPath + button), refused) << label;
            EXPECT_EQ(ChatTabSelected(), !refused) << label;
            ASSERT_TRUE(scene.logs.pendingLog) << label;
            EXPECT_EQ(scene.logs.pendingLog->log_id == 99, refused) << label;
        }
    }
}

TEST_F(TurnStatusViewTest, SelectAndGoToBringUpTheirEntityAndTheCurrentMapButtonItsMap) {
    scene.open.play.activeEntity = &hero;
    TurnOf(orc);
    // The combatant stands on the Crypt while the hero is active on the start map, so selecting
    // has to change both the active entity and the map shown.
    orc.mapId = "1";
    view.Select();
    EXPECT_EQ(scene.open.play.activeEntity, &orc);
    ASSERT_TRUE(scene.maps.VisibleMap());
    EXPECT_EQ(scene.maps.VisibleMap()->id, "1");

    view.GoToCurrentMap();
    EXPECT_EQ(scene.maps.VisibleMap()->id, "0");
    // Out of initiative GoTo follows the active entity, which is still the orc from the selection
    // above.
    scene.open.game->current_initiative = "none";
    view.GoTo();
    EXPECT_EQ(scene.maps.VisibleMap()->id, "1") << "the camera brings up the orc's map";

    // A combatant that has gone is not selected.
    scene.open.play.activeEntity = &hero;
    TurnOf(orc);
    scene.open.game->current_initiative = "100000099";
    view.Select();
    EXPECT_EQ(scene.open.play.activeEntity, &hero);
}

TEST_F(TurnStatusViewTest, TheStripIsAbsentWhileAGameLoadsAndRefreshesOnceWhenTheSkippingEnds) {
    scene.Connect();
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_FALSE(phone.Visible("Canvas/TurnStatusView"));
    scene.logs.DoneRecieved();
    // The strip returns within these few frames after loading, not necessarily in the same call.
    Frames(3);
    ASSERT_TRUE(view.ActiveSelf());
    EXPECT_TRUE(phone.Visible("Canvas/TurnStatusView"));

    // A skip through many logs, each passing the turn: no refresh until it ends, then one.
    std::vector<Log> logs;
    for (int32_t id = 0; id < 40; ++id) {
        ChangeData turn;
        turn.Set("type", "game");
        // Even ids give the turn to the orc and odd ones to the hero, so the last log, 39, leaves
        // it with the hero; the text checked at the end depends on that.
        turn.Set("current_initiative", id % 2 == 0 ? orc.id : hero.id);
        logs.push_back(testing::LogScene::MakeLog(id, {turn}));
    }
    TurnOf(orc);
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::skip);
    const int before = view.Refreshes();
    scene.logs.LogsRecieved(logs);
    // The limit of 10 frames turns a skip that never ends into a failed ASSERT below, not an
    // endless loop. The count is compared before each frame, so only while skipping is still on.
    for (int frame = 0; frame < 10 && LogManager::Skipping(); ++frame) {
        EXPECT_EQ(view.Refreshes(), before) << "frame " << frame;
        Frames(1);
    }
    ASSERT_FALSE(LogManager::Skipping());
    ASSERT_EQ(scene.logs.LastProcessedLogId(), 39);
    Frames(2);
    EXPECT_EQ(view.Refreshes(), before + 1);
    EXPECT_EQ(Text("Turn"), "<b>Character</b> orc\n<b>Hero's turn</b>");

    // At fast-forward a frame's logs give one refresh, in the next frame.
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::ff);
    // Twenty notices arrive with no frame between them, so the count must stand still until the
    // next frame and then rise by one.
    for (int log = 0; log < 20; ++log) {
        scene.logs.NotifyWatchers();
    }
    EXPECT_EQ(view.Refreshes(), before + 1);
    Frames(1);
    EXPECT_EQ(view.Refreshes(), before + 2);

    // Hiding drops a waiting refresh.
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::skip);
    // The refresh asked for while skipping has to wait. The view is hidden before play resumes, so
    // the waiting request must not come through in the frames that follow.
    view.DoRefresh();
    view.SetActive(false);
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::play);
    Frames(2);
    EXPECT_EQ(view.Refreshes(), before + 2);
}

TEST_F(TurnStatusViewTest, APlayerWaitingOnAnotherPlayersTurnIsOfferedTheSkipOnceTheDelayHasPassed) {
    scene.open.SignInAs(scene.open.bob);
    scene.open.game->skipAfterMinutes = 1;
    // The age of the turn is measured from this moment on the test's own clock, which moves only
    // with the frames.
    scene.open.game->currentTurnStartedAt = scene.env.clock.UtcNow();
    TurnOf(hero);
    view.Refresh();
    EXPECT_EQ(ShownButtons(), Strings{});
    Frames(59, 1.0);
    EXPECT_EQ(ShownButtons(), Strings{}) << "the turn is not a minute old";
    // This brings the turn to 89 seconds. The margin past the minute leaves room for a routine
    // that looks only from time to time.
    Frames(30, 1.0);
    EXPECT_EQ(ShownButtons(), Strings{"SkipTurnButton Skip turn"}) << "no log came, and no refresh";

    // Hidden, the routine stops: the button keeps what it last showed.
    view.SetActive(false);
    // The rule is changed after hiding, so a routine still at work would have something new to act
    // on during the 40 seconds.
    scene.open.game->skipAfterMinutes = 0;
    Frames(40, 1.0);
    // Asks the button for its own state, since the strip around it is hidden.
    EXPECT_TRUE(phone.canvas.Find(buttonsPath + "SkipTurnButton")->IsActive());
}

} // namespace
} // namespace talemoot
