/*
 * Covers the panel of action buttons that opens over an entity on the board: which buttons a
 * viewer gets, what they send and what closes the panel. A test picks the viewer, displays an
 * entity and then clicks through the canvas or calls the button's method directly, which also
 * reaches refusals behind buttons that are not shown. Results are read from the pending log, the
 * dialog and the flash text. Displaying the entity that is already shown closes the panel, so the
 * order and number of Display calls matter throughout.
 */
#include "screens/play/ActionPanel.h"

#include "board/LightingManager.h"
#include "platform/StoredSettings.h"
#include "play/ConditionEffects.h"
#include "play/Initiative.h"
#include "rules/Trap.h"
#include "screens/common/ScreenHost.h"
#include "support/CatalogueRoom.h"
#include "support/EffectRecords.h"
#include "support/PhoneCanvas.h"
#include "sync/Game.h"
#include "ui/Canvas.h"
#include "ui/RichText.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Kind = ActionPanel::ButtonKind;
using Strings = std::vector<std::string>;

// The panel on a phone canvas over Ann's hero, with an ogre of the GM's beside her.
class ActionPanelTest : public testing::CatalogueRoom {
protected:
    ActionPanelTest() {
        panel.AttachView(phone.canvas);
        // Registers this panel with the scene's screens, so code that looks it up there reaches
        // the one under test.
        scene.env.screens.views.actionPanel = &panel;
        ogre.SetName("Ogre");
        ogre.mapId = "0";
        ogre.SetPositionInt({1, 0});
        ogre.hp = ogre.newHp = 20;
        scene.env.Frames(1);
    }

    // The buttons the panel shows, by name.
    Strings ShownButtons() const {
        Strings shown;
        // A closed panel counts as showing no buttons, whatever the single buttons report.
        if (!panel.ActiveSelf()) {
            return shown;
        }
        // The kind's value is also the index of its name, so expected lists have to follow the
        // order of the enum.
        for (std::size_t i = 0; i < ActionPanel::buttonCount; ++i) {
            if (panel.ButtonShown(static_cast<Kind>(i))) {
                shown.emplace_back(ActionPanel::buttonNames[i]);
            }
        }
        return shown;
    }
    Strings ButtonsFor(Entity& entity) {
        // Without this, asking twice in a row for the same entity would close the panel and return
        // an empty list.
        panel.Hide();
        panel.Display(entity);
        return ShownButtons();
    }
    void PutToSleep(Entity& creature) {
        // The gathered changes are dropped here: the creature is asleep afterwards, but no log is
        // pending, so tests can still expect that nothing was sent.
        std::vector<ChangeData> changes;
        testing::AddApplied<Asleep>(scene.open, sleep, creature, changes, "300000001");
    }
    std::string LastPrompt() const {
        return scene.dialog.History().empty() ? std::string() : scene.dialog.History().back();
    }

    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    testing::PhoneCanvas phone;
    ActionPanel& panel = scene.env.scene.Create<ActionPanel>();
    testing::TestCreature& ogre = scene.open.Place("100000002", std::nullopt);
    Asleep sleep;
};

TEST_F(ActionPanelTest, ASecondTapClosesItAThingInAContainerShowsNothingAndALogClosesIt) {
    EXPECT_EQ(ButtonsFor(ogre), (Strings{"ViewContents", "SetActive", "SkillCheck"}));
    EXPECT_EQ(panel.Shown(), &ogre);
    EXPECT_TRUE(phone.Visible("Canvas/ActionPanel/Panel/SkillCheck"));
    EXPECT_FALSE(phone.Visible("Canvas/ActionPanel/Panel/PickUp"));

    panel.Display(ogre);
    EXPECT_FALSE(panel.ActiveSelf());
    panel.Display(ogre);
    EXPECT_TRUE(panel.ActiveSelf()) << "the toggle forgot the entity, so a third tap opens it again";

    Entity& chest = Place("chest", {3, 3});
    Entity& torch = Place("torch", {4, 4});
    // Once inside the chest the torch has no panel of its own, and displaying it also closes the
    // one open for the ogre.
    torch.SetParent(&chest);
    panel.Display(torch);
    EXPECT_FALSE(panel.ActiveSelf());

    panel.Display(ogre);
    ASSERT_TRUE(panel.ActiveSelf());
    // A log or a lost connection closes the panel without a tap, so it is opened again between the
    // two checks.
    scene.logs.NotifyWatchers();
    EXPECT_FALSE(panel.ActiveSelf());
    panel.Display(ogre);
    ASSERT_TRUE(panel.ActiveSelf());
    scene.open.play.onDisconnectCallbacks.Run();
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(ActionPanelTest, TheButtonsFollowWhoLooksAndWhatTheEntityIs) {
    ogre.container = true;
    Entity& chest = Place("chest", {1, 1});
    Entity& torch = Place("torch", {0, 1});
    Entity& trapped = Place("trapped_chest", {5, 5});
    Trap& trap = PartOf<Trap>(trapped);
    // The ogre stays asleep for the whole table, which is why Ann is offered WakeUp in its first
    // two cases.
    PutToSleep(ogre);

    struct Case {
        const char* label;
        std::function<void()> arrange;
        Entity* entity;
        Strings shown;
    };
    const auto asAnn = [&] {
        ActAsAnn();
    };
    // Clears the active entity as well, so the hero Ann was playing does not stay active for the
    // GM.
    const auto asGm = [&] {
        scene.open.SignInAs(scene.open.gm);
        scene.open.play.SetActiveEntity(nullptr);
    };
    // The first three cases mark a limit: Ann may view the ogre's contents at 0 hit points but not
    // at 1, while the GM may at 1 too. Between the two trap cases RevealTrap becomes HideTrap, Arm
    // becomes Disarm and Preview goes away.
    const std::vector<Case> cases{
        {"a dead container creature beside an able hero",
         [&] {
             asAnn();
             ogre.hp = 0;
         },
         &ogre,
         {"ViewContents", "WakeUp"}},
        {"the same at 1 hit point",
         [&] {
             asAnn();
             ogre.hp = 1;
         },
         &ogre,
         {"WakeUp"}},
        {"a GM at any hit points",
         [&] {
             asGm();
             ogre.hp = 1;
         },
         &ogre,
         {"ViewContents", "SetActive", "SkillCheck"}},
        {"a GM, a closed chest", asGm, &chest, {"ViewContents", "Open", "SetActive"}},
        {"a GM, a torch", asGm, &torch, {"SetActive", "Light"}},
        {"a GM, a trap with no charges",
         [&] {
             asGm();
             trap.charges = 0;
         },
         &trapped,
         {"ViewContents", "Open", "SetActive", "RevealTrap", "Arm", "Preview"}},
        {"a GM, a revealed trap with a charge, triggered",
         [&] {
             asGm();
             trap.charges = 1;
             trap.revealed = true;
             trap.triggered = true;
         },
         &trapped,
         {"ViewContents", "Open", "SetActive", "HideTrap", "Disarm"}},
        {"a hero beside a closed chest", asAnn, &chest, {"Open"}},
        {"a sleeping active hero herself",
         [&] {
             asAnn();
             PutToSleep(hero);
         },
         &hero,
         {}},
    };
    // The cases share their entities and run in order, so each one sets the viewer and the values
    // it depends on. The sleeping hero comes last; nothing wakes her again, so a later case would
    // find her asleep.
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_EQ(ButtonsFor(*c.entity), c.shown) << c.label;
    }
}

TEST_F(ActionPanelTest, WakingIsRefusedWithItsReasonsAndOtherwiseSendsTheRemovalsThenTheLine) {
    ActAsAnn();
    panel.Display(ogre);
    // Moved after the panel opened next to the hero, so WakeUp has to check the distance again
    // when it is used.
    ogre.SetPositionInt({4, 0});
    panel.WakeUp();
    EXPECT_EQ(LastPrompt(), "You must be adjacent to wake up.");

    ogre.SetPositionInt({1, 0});
    // Back beside the hero but awake: the distance now passes and the missing effect is the next
    // reason to refuse.
    panel.WakeUp();
    EXPECT_EQ(LastPrompt(), "No sleeping effects found.");
    EXPECT_TRUE(Sent().empty());

    PutToSleep(ogre);
    panel.Display(ogre);
    ASSERT_TRUE(panel.ButtonShown(ActionPanel::wakeUp));
    ASSERT_TRUE(phone.canvas.Click("Canvas/ActionPanel/Panel/WakeUp"));
    EXPECT_FALSE(panel.ActiveSelf());
    const Strings sent = testing::EffectKinds(scene.logs.pendingLog->changes);
    ASSERT_FALSE(sent.empty());
    // The chat line closes the log, after the changes that end the sleep.
    EXPECT_EQ(sent.back(), "chat woke up Ogre.");
    EXPECT_NE(std::ranges::find(sent, "modify remove_conditions:unconscious"), sent.end());
    for (const ChangeData& change : scene.logs.pendingLog->changes) {
        EXPECT_FALSE(change.Get("action_used")) << "outside initiative the action stays";
    }
}

TEST_F(ActionPanelTest, InInitiativeWakingTakesTheWakersActionAndIsRefusedOnceItIsUsed) {
    ActAsAnn();
    PutToSleep(ogre);
    // The hero is in the order and it is her turn, so waking now costs her action.
    scene.open.game->initiatives = {Initiative{10, 10, hero.id}, Initiative{5, 5, ogre.id}};
    scene.open.game->current_initiative = hero.id;
    panel.Display(ogre);
    hero.actionUsed = true;
    panel.WakeUp();
    EXPECT_EQ(LastPrompt(), "You have used your action already.");
    EXPECT_TRUE(Sent().empty());

    hero.actionUsed = false;
    // The refusal left the panel on the ogre, so the call can be repeated without another Display.
    panel.WakeUp();
    const std::vector<ChangeData>& changes = scene.logs.pendingLog->changes;
    // Guards the unsigned size() - 2 below, which would wrap round on a shorter list. The spent
    // action comes just before the chat line.
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[changes.size() - 2].Get("entity_id"), hero.id);
    EXPECT_EQ(changes[changes.size() - 2].Get("action_used"), "True");
    EXPECT_EQ(changes.back().Get("message"), "woke up Ogre.");
}

TEST_F(ActionPanelTest, AGmsOpeningOfALockedThingConfirmedAfterItWentDoesNothing) {
    scene.open.SignInAs(scene.open.gm);
    Entity& locked = Place("locked_chest", {2, 2});
    panel.Display(locked);
    ASSERT_TRUE(panel.ButtonShown(ActionPanel::open));
    panel.Open();
    ASSERT_TRUE(scene.dialog.IsShowing());
    // rfind with position 0 matches only at the start, so this is a test for the prefix.
    EXPECT_EQ(scene.dialog.Message().rfind("Chest is locked, but the GM", 0), 0u) << scene.dialog.Message();
    // The chest disappears between the question and its answer; confirming must then send nothing.
    scene.open.models.DeleteEntity(locked.id);
    scene.dialog.Press(0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ActionPanelTest, RefusalsNameTheEntityCapitalisedAndAsWritten) {
    scene.open.SignInAs(scene.open.gm);
    ogre.SetName("ogre <i>of</i> doom");
    panel.Display(ogre);
    panel.Close();
    // Parsed as the dialog's rich text: the tags in the name must come out as plain characters, so
    // no run is italic and the joined text still contains them. Only the first letter changes,
    // from ogre to Ogre.
    const std::vector<ui::TextRun> runs = ui::ParseRichText(scene.dialog.Message());
    std::string shown;
    for (const ui::TextRun& run : runs) {
        EXPECT_FALSE(run.italic) << run.text;
        shown += run.text;
    }
    EXPECT_EQ(shown, "Ogre <i>of</i> doom not closeable.");
}

TEST_F(ActionPanelTest, SetActiveIsTheGmsForOthersEntitiesAndIsStoredForTheGame) {
    ActAsAnn();
    panel.Display(ogre);
    // Called directly as Ann: the method refuses by itself and her hero stays active.
    panel.SetActive();
    EXPECT_EQ(flash.Text(), "GM only action.");
    EXPECT_EQ(scene.open.play.activeEntity, &hero);

    scene.open.SignInAs(scene.open.gm);
    panel.Display(ogre);
    ASSERT_TRUE(phone.canvas.Click("Canvas/ActionPanel/Panel/SetActive"));
    EXPECT_EQ(scene.open.play.activeEntity, &ogre);
    // The key contains the game's id, so each game keeps its own active entity.
    EXPECT_EQ(scene.open.api.Settings().Find("active:" + scene.open.game->id), ogre.id);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(ActionPanelTest, ItFollowsItsEntityAndHidesOnceTheEntityIsGone) {
    panel.Display(ogre);
    // The frame lets the panel follow the ogre; the layout then works out the rectangle that is
    // compared below.
    scene.env.Frames(1);
    phone.canvas.Layout();
    const engine::Vector3 point = scene.open.cameras.mainCamera.WorldToScreenPoint(ogre.Position());
    const ui::Widget& root = *panel.View();
    // The panel's y edge sits a fixed offset from the entity's screen point, and its middle, x
    // plus half the width, lines up with that point.
    EXPECT_FLOAT_EQ(root.GetRect().y, point.y + ActionPanel::unitsBelowEntity);
    EXPECT_FLOAT_EQ(root.GetRect().x + root.GetRect().width / 2, point.x);

    scene.open.models.DeleteEntity(ogre.id);
    // The panel notices the deletion within one frame and also forgets the entity, so no pointer
    // to it is left behind.
    scene.env.Frames(1);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(panel.Shown(), nullptr);
}

} // namespace
} // namespace talemoot
