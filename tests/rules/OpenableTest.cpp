/*
 * Checks what opening or closing a chest sends to the other players, and in which order.
 * DoOpenChange judges the attempt by who acts, how far away they stand and what they have already
 * spent, then either shows a notice or puts changes in the pending log. The chest's own state
 * moves later, when such a record is applied through UpdateProperties. The tests therefore read
 * Sent() for the outcome of an attempt and the Open field for the applied state.
 */
#include "rules/Openable.h"

#include "engine/Animator.h"
#include "rules/Trap.h"
#include "screens/common/FlashView.h"
#include "support/CatalogueRoom.h"
#include "support/LogScene.h"
#include "support/Records.h"
#include "support/ScriptedRandom.h"
#include "sync/ScreenPort.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;
using testing::RecordLines;
using Strings = std::vector<std::string>;

// Ann's character beside the catalogue's chests, which stand on the start map.
class OpenableTest : public testing::CatalogueRoom {
protected:
    static Openable& OpenableOf(Entity& thing) { return PartOf<Openable>(thing); }
    // Puts the hero's id in the initiative, which is what makes an attempt cost an item
    // interaction or an action.
    void StartHerosTurn() { scene.open.game->current_initiative = hero.id; }
    bool ChatTabSelected() const {
        // A missing chat tab counts as not selected instead of being dereferenced.
        const BottomPanelTab* tab = scene.bottom.chatTab;
        return tab && tab->panel.IsActive();
    }
};

TEST_F(OpenableTest, APlayersCharacterFindsALockedChestLockedAndTheGmOpensIt) {
    Entity& chest = Place("locked_chest");
    ActAsAnn();
    // The map tab stands in for a tab a screen has filled, so that the chat tab can be left.
    scene.bottom.mapTab->filled = true;
    // Leaves the chat tab first, so that finding it active afterwards is the work of the locked
    // attempt.
    ScreenPort::Get().SelectMapTab();
    ASSERT_FALSE(ChatTabSelected());
    OpenableOf(chest).DoOpenChange(true);
    EXPECT_EQ(Sent(), (Strings{"chat tries to open Chest but finds it locked."}));
    EXPECT_TRUE(ChatTabSelected());
    EXPECT_FALSE(OpenableOf(chest).Open);

    scene.logs.Clear();
    scene.open.play.currentGame = scene.open.game;
    StartHerosTurn();
    // With the interaction already spent, the failed try falls back on the action, hence
    // action_used in the change.
    hero.itemActionUsed = true;
    OpenableOf(chest).DoOpenChange(true);
    EXPECT_EQ(Sent(), (Strings{"chat tries to open Chest but finds it locked.", "modify action_used=True"}))
        << "in initiative the try costs the item interaction, or the action once that is spent";

    scene.logs.Clear();
    scene.open.play.currentGame = scene.open.game;
    scene.open.SignInAs(scene.open.gm);
    // The GM acts with no character at all: the lock does not hold, no chat line is sent and
    // nothing is spent.
    scene.open.play.SetActiveEntity(nullptr);
    OpenableOf(chest).DoOpenChange(true);
    EXPECT_EQ(Sent(), (Strings{"modify open=True"}));
}

TEST_F(OpenableTest, RefusalsAreNoticesAndSendNothing) {
    struct Case {
        const char* label;
        std::function<void(Entity& chest)> arrange;
        bool open;
        std::string notice;
    };
    const std::vector<Case> cases{
        {"no active character", [&](Entity&) { scene.open.play.SetActiveEntity(nullptr); }, true,
         "No active character."},
        {"a character that cannot act", [&](Entity&) { hero.newConditions = {Condition::unconscious}; }, true,
         "Unconscious."},
        {"action and interaction spent",
         [&](Entity&) {
             StartHerosTurn();
             // Both must be gone for the refusal, since a spent interaction alone would be paid
             // with the action.
             hero.actionUsed = hero.itemActionUsed = true;
         },
         true, "You have used your action already."},
        {"a stack opened", [](Entity& chest) { chest.count = 2; }, true,
         "Cannot open a stack of Chest.  Split the stack first."},
        {"a stack closed", [](Entity& chest) { chest.count = 2; }, false,
         "Cannot close a stack of Chest.  Split the stack first."},
    };
    // Every row gets a new chest and a hero reset to a state in which opening would work, because
    // the rows before leave conditions, spent actions and an initiative behind. The arrangement
    // runs after ActAsAnn, as the first row takes the active character away again.
    for (const Case& c : cases) {
        Entity& chest = Place("chest");
        ActAsAnn();
        hero.newConditions = {};
        hero.actionUsed = hero.itemActionUsed = false;
        scene.open.game->current_initiative = "none";
        c.arrange(chest);
        OpenableOf(chest).DoOpenChange(c.open);
        // Notices pile up over the rows, so the last one belongs to this attempt.
        EXPECT_EQ(flash.Messages().back(), c.notice) << c.label;
        EXPECT_EQ(Sent(), Strings{}) << c.label;
    }
}

TEST_F(OpenableTest, ACharacterBesideItSaysSoAndOneFromAfarOnlyOpensIt) {
    Entity& chest = Place("chest");
    ActAsAnn();
    StartHerosTurn();
    OpenableOf(chest).DoOpenChange(false);
    EXPECT_EQ(Sent(), (Strings{"modify open=False", "chat closed Chest.", "modify item_action_used=True"}));

    scene.logs.Clear();
    scene.open.play.currentGame = scene.open.game;
    // Moved out of the hero's reach. It is still the hero's turn, yet there is neither a chat line
    // nor a cost, just the change itself.
    chest.SetPositionInt({4, 4});
    OpenableOf(chest).DoOpenChange(true);
    EXPECT_EQ(Sent(), (Strings{"modify open=True"}));

    // Sending does not open the chest; applying the record does, and the animator follows.
    chest.UpdateProperties(LogScene::Modify(chest.id, "open", "True"));
    EXPECT_TRUE(OpenableOf(chest).Open);
    EXPECT_TRUE(chest.Animator()->GetBool("open")) << "the animation follows the applied record";
    EXPECT_EQ(chest.Save().Get("open"), "True");
    EXPECT_EQ(chest.Save().Get("locked"), "False");
}

TEST_F(OpenableTest, TheTrappedChestSpringsOnTheOneWhoOpensItInItsOrder) {
    testing::ScriptedRandom random;
    Entity& chest = Place("trapped_chest");
    ActAsAnn();
    StartHerosTurn();
    // The queue is used up in the order of the rolls: 4 + 6 makes the 10 Poison in the chat line,
    // and the 5 is the save. A changed order of rolls would break these numbers.
    random.QueueInts({4, 6, 5}); // 2d10 poison, then a failed Constitution save
    OpenableOf(chest).DoOpenChange(true);
    EXPECT_EQ(
        Sent(),
        (Strings{"modify open=True", "chat opened Chest.", "modify item_action_used=True",
                 "chat triggered the trap on Chest.", "modify charges=0 revealed=True triggered=True",
                 "animation animation_type=delay delay=0.5", "chat hit Hero with <i>Chest</i> for 10 Poison",
                 "modify hp=20", "animation trigger=hit", "animation animation_type=delay delay=10",
                 "modify triggered=False"}));
    // Entries 3 and 4 are the trap's chat line and its used charge: the first is told in the
    // hero's name, the second changes the chest.
    EXPECT_EQ(scene.logs.pendingLog->changes[3].Get("entity_id"), hero.id);
    EXPECT_EQ(scene.logs.pendingLog->changes[4].Get("entity_id"), chest.id);

    // From afar no message and no interaction, but the trap still springs.
    scene.logs.Clear();
    scene.open.play.currentGame = scene.open.game;
    // A second chest brings its own charge, as the first one has sent charges=0. The hero's hit
    // points are set back for the same reason.
    Entity& far = Place("trapped_chest", {6, 6});
    hero.newHp = 30;
    random.QueueInts({1, 1, 20});
    OpenableOf(far).DoOpenChange(true);
    const Strings sent = Sent();
    // Guards the three indexed reads; what follows depends on the damage and is left unchecked.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0], "modify open=True");
    EXPECT_EQ(sent[1], "chat triggered the trap on Chest.");
    EXPECT_EQ(sent[2], "modify charges=0 revealed=True triggered=True");
}

TEST_F(OpenableTest, APreviewShowsTheOtherStateForTwoSeconds) {
    Entity& chest = Place("chest");
    scene.Frames(1); // its parts start
    Openable& openable = OpenableOf(chest);
    openable.Preview();
    EXPECT_TRUE(chest.Animator()->GetBool("open"));
    scene.Frames(60); // one second
    EXPECT_TRUE(chest.Animator()->GetBool("open"));
    // 60 + 70 frames are a little over two seconds at 60 frames a second, just past the end of the
    // preview.
    scene.Frames(70);
    EXPECT_FALSE(chest.Animator()->GetBool("open"));
    // The preview touches the local animation alone, so no other player hears of it.
    EXPECT_EQ(Sent(), Strings{});
}

} // namespace
} // namespace talemoot
