/*
 * Checks the initiative list and its buttons on the GM's device, and on a player's after signing
 * in as Ann. The game's order is either written straight into the game with InOrder, followed by
 * UpdateView, or changed through the buttons. Starting goes through the creature chooser. What
 * starting and ending send is read from the pending log, since no answer comes back in these
 * tests. The view hides a button as soon as its action is sent and has to show it again when the
 * log is refused.
 */
#include "screens/play/InitiativeView.h"

#include "screens/common/DesignateCreaturesView.h"
#include "screens/common/FlashView.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "support/Records.h"
#include "sync/ScreenPort.h"
#include "ui/Label.h"
#include "ui/RichText.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using testing::LogScene;
using testing::TestCreature;
// Canvas paths in these tests start here; Shown() adds the rest.
constexpr std::string_view root = "Canvas/InitiativeView/";

// The GM's device with the list on a phone: Ann's hero and Bob's scout on the current map beside
// a goblin without a player. Gwen is the GM and owns nothing.
class InitiativeViewTest : public ::testing::Test {
protected:
    // The three creatures are members, so they are placed before this body connects the scene. The
    // closing frame lets the attached views run once before a test looks at them.
    InitiativeViewTest() {
        scene.Connect();
        view.AttachView(phone.canvas);
        chooser.AttachView(phone.canvas);
        scene.Frames(1);
    }

    TestCreature& Creature(const std::string& id, const std::string& name, std::optional<Player> owner) {
        TestCreature& creature = scene.open.Place(id, std::move(owner));
        creature.SetName(name);
        // Friendly, with hit points and on the current map: as made here a creature may enter
        // initiative. Tests take that away by setting dead or another mapId.
        creature.friendly = true;
        creature.hp = creature.newHp = creature.hpMax = 10;
        creature.mapId = scene.maps.CurrentMap() ? scene.maps.CurrentMap()->id : "0";
        return creature;
    }
    void InOrder(std::vector<Initiative> order, std::size_t current) {
        // Both lists get the same order, and the current entry is set both by its id and as a
        // value, so that the game agrees with itself. The index must lie within the order. The
        // list on screen is not rebuilt by this; UpdateView does that.
        scene.open.game->initiatives = scene.open.game->newInitiatives = order;
        scene.open.game->current_initiative = order[current].Id();
        scene.open.game->initiative = order[current];
    }
    // Each shown row as its value, "|" and its name markup, "*" before the current one.
    Strings Listed() const {
        Strings lines;
        for (const InitiativeRow* row : view.Rows()) {
            // "-" means that the value label is hidden, as it is when no initiative runs. An empty
            // value means that it is shown without a number, for a player who is not in the
            // running order.
            const std::string value = row->initiativeText.IsActive() ? row->initiativeText.Text() : "-";
            // The current row is known only by the colour of its name, so it is compared with the
            // row's own colour for that.
            lines.push_back((row->nameText.color == row->currentColor ? "*" : "") + value + "|" +
                            row->nameText.Text());
        }
        return lines;
    }
    bool Shown(std::string_view path) { return phone.Visible(std::string(root) + std::string(path)); }
    std::size_t ReportsOf(std::string_view text) const {
        const Strings reports = scene.env.Reports();
        return static_cast<std::size_t>(std::ranges::count(reports, std::string(text)));
    }

    LogScene scene;
    testing::PhoneCanvas phone;
    FlashView& flash = scene.env.scene.Create<FlashView>();
    DesignateCreaturesView& chooser = scene.env.scene.Create<DesignateCreaturesView>();
    InitiativeView& view = scene.env.scene.Create<InitiativeView>();
    TestCreature& hero = Creature("100000001", "Hero", scene.open.ann);
    TestCreature& goblin = Creature("100000002", "Goblin", std::nullopt);
    TestCreature& scout = Creature("100000003", "Scout <i>", scene.open.bob);
};

TEST_F(InitiativeViewTest, ListsTheOrderThenThePlayersOutOfItEachOnce) {
    // The second number is the one listed, as in 18 for the hero. Index 1 makes the goblin
    // current. The id 100000009 belongs to no creature, and the hero's second entry carries the
    // flag that adds "(Thieves Reflexes)". After the order come the players without an entry:
    // Gwen, who owns nothing, and Bob with his scout. Ann is not repeated, as her hero is in the
    // order.
    InOrder({Initiative{17, 18, hero.id}, Initiative{12, 12, goblin.id}, Initiative{9, 10, "100000009"},
             Initiative{7, 8, hero.id, true}},
            1);
    view.UpdateView();
    const std::string scoutName = "<b>" + ui::LiteralText("Scout <i>") + "</b> (Bob)";
    EXPECT_EQ(Listed(), (Strings{"18|<b>Hero</b> (Ann)", "*12|<b>Goblin</b>", "10|<b>No Character</b>",
                                 "8|<b>Hero</b> (Thieves Reflexes)", "|<b>No Character</b> <b>GM</b> (Gwen)",
                                 "|" + scoutName}));
    EXPECT_FALSE(Shown("ControlInitiative/Start"));
    EXPECT_TRUE(Shown("ControlInitiative/End"));

    // Reported once in the game, however often the list is rebuilt.
    view.UpdateView();
    // A processed log is another occasion to rebuild the list, besides the two direct calls. The
    // missing creature must still have been reported just once.
    scene.logs.LogsRecieved({LogScene::MakeLog(0, {LogScene::Chat("hello")})});
    scene.Frames(2);
    ASSERT_EQ(scene.ProcessedIds(), LogScene::Ids(0, 0));
    EXPECT_EQ(ReportsOf("Entity not found for initative: 100000009"), 1U);

    // The order itself stays in the game; having no current entry is enough to end it. The goblin
    // drops out of the list, since without an order only the players are shown.
    scene.open.game->current_initiative = "none";
    scene.open.game->initiative.reset();
    view.UpdateView();
    EXPECT_EQ(Listed(),
              (Strings{"-|<b>No Character</b> <b>GM</b> (Gwen)", "-|<b>Hero</b> (Ann)", "-|" + scoutName}));
    EXPECT_TRUE(Shown("ControlInitiative/Start"));
    EXPECT_FALSE(Shown("ControlInitiative/End"));
}

TEST_F(InitiativeViewTest, OnlyTheGmSeesTheInitiativeButtonsAndOnlyAnOwnerOfSeveralTheSwitch) {
    EXPECT_TRUE(Shown("ControlInitiative"));
    EXPECT_FALSE(Shown("MultipleEntities"));
    scene.open.SignInAs(scene.open.ann);
    view.UpdateView();
    EXPECT_FALSE(Shown("ControlInitiative"));
    EXPECT_FALSE(Shown("MultipleEntities")) << "one creature";
    // Owning a second creature is what brings the switch, once the list is updated.
    Creature("100000004", "Pony", scene.open.ann);
    view.UpdateView();
    EXPECT_TRUE(Shown("MultipleEntities"));
}

TEST_F(InitiativeViewTest, LogsAppliedInOneFrameRebuildTheListOnce) {
    // The catching up of the opening done.
    scene.logs.DoneRecieved();
    scene.Frames(3);
    ASSERT_EQ(scene.logs.PlaybackSpeed(), LogManager::PlaybackSpeedValue::notPlaying);
    scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::ff);
    // Measured only after the opening logs have been played and playback has stopped, so that
    // their rebuilds don't count.
    const int before = view.Updates();
    scene.logs.LogsRecieved(LogScene::PlacingLogs(0, 49));
    scene.Frames(1);
    // Without this the count below would prove little: logs spread over several frames could
    // rightly cause several rebuilds.
    ASSERT_EQ(scene.ProcessedIds(), LogScene::Ids(0, 49)) << "all in the one frame";
    EXPECT_EQ(view.Updates(), before + 1);
}

TEST_F(InitiativeViewTest, StartingRefusesWithTheFirstReasonOnlyAndTheChooserDemandsTwo) {
    // Two reasons apply at once: no creature is eligible, one being dead and two on another map,
    // and the map is a world map. Just the first may be told, so the whole list of messages is
    // compared.
    hero.dead = true;
    scout.mapId = goblin.mapId = "elsewhere";
    scene.maps.CurrentMap()->world = true;
    ASSERT_TRUE(phone.canvas.Click(std::string(root) + "ControlInitiative/Start"));
    EXPECT_EQ(flash.Messages(), Strings{"No eligible creatures in the current map."}) << "on a world map too";

    // The goblin is eligible again, which leaves the world map as the only reason.
    goblin.mapId = hero.mapId;
    view.EnableInitiative();
    EXPECT_EQ(flash.Messages().back(), "Can't enter initative on world map.");
    EXPECT_FALSE(chooser.Shown());

    scene.maps.CurrentMap()->world = false;
    view.EnableInitiative();
    ASSERT_TRUE(chooser.Shown()) << "one eligible creature still opens it";
    const EntityChoice& request = *chooser.Request();
    EXPECT_EQ(request.heading, "Enter Initiative");
    EXPECT_EQ(request.message, "Select which creatures you want to add to initiative:");
    EXPECT_EQ(request.confirmText, "Start");
    EXPECT_EQ(request.eligibleIds, Strings{goblin.id});
    EXPECT_TRUE(request.defaultSelection);
    EXPECT_TRUE(request.additionalFilters);
    // One eligible creature opens the chooser, but choosing one is not enough to start. The
    // chooser turns it down and no log is made.
    EXPECT_FALSE(chooser.Choose({goblin.id}));
    EXPECT_FALSE(scene.logs.pendingLog);
}

TEST_F(InitiativeViewTest, TheChosenCreaturesEnterAndTheStartButtonHidesAtOnce) {
    view.EnableInitiative();
    ASSERT_TRUE(chooser.Shown());
    EXPECT_EQ(chooser.Request()->eligibleIds, (Strings{hero.id, goblin.id, scout.id}));
    // The scout is eligible but not chosen, so the record sent must not name it.
    ASSERT_TRUE(chooser.Choose({hero.id, goblin.id}));
    // Checked without running a frame or receiving the log, so the button can't be pressed twice
    // in the meantime.
    EXPECT_FALSE(Shown("ControlInitiative/Start"));
    const Strings sent = testing::PendingRecordLines(scene.logs);
    // Both entered: the order sent names each.
    EXPECT_TRUE(std::ranges::any_of(sent, [&](const std::string& line) {
        // The "game" record is searched for ids rather than compared whole, because it also
        // carries the values the creatures entered with.
        return line.starts_with("game ") && line.find(hero.id) != std::string::npos &&
               line.find(goblin.id) != std::string::npos && line.find(scout.id) == std::string::npos;
    })) << ::testing::PrintToString(sent);
}

TEST_F(InitiativeViewTest, ARefusedStartOrEndShowsItsButtonAgainAtOnceAndNoChat) {
    // A log still on its way: the next is refused.
    const auto blockSending = [&] {
        scene.logs.pendingLog = LogScene::MakeLog(99, {LogScene::Chat("on its way")});
        // Puts the map tab in front. The chat panel is closed from here on, so finding it open
        // later would mean that a refused action had switched to the chat.
        scene.bottom.mapTab->filled = true;
        ScreenPort::Get().SelectMapTab();
    };
    blockSending();
    view.EnableInitiative();
    ASSERT_TRUE(chooser.Choose({hero.id, goblin.id}));
    EXPECT_TRUE(Shown("ControlInitiative/Start"));
    EXPECT_FALSE(scene.bottom.chatTab->panel.IsActive());
    // The blocking log is still the pending one; nothing took its place.
    EXPECT_EQ(scene.logs.pendingLog->log_id, 99);

    InOrder({Initiative{17, 18, hero.id}, Initiative{12, 12, goblin.id}}, 0);
    view.UpdateView();
    ASSERT_TRUE(phone.canvas.Click(std::string(root) + "ControlInitiative/End"));
    EXPECT_TRUE(Shown("ControlInitiative/End"));
    EXPECT_FALSE(scene.bottom.chatTab->panel.IsActive());
    EXPECT_EQ(scene.logs.pendingLog->log_id, 99);
}

TEST_F(InitiativeViewTest, EndingSendsTheGmsChoiceAndHidesTheEndButton) {
    InOrder({Initiative{17, 18, hero.id}, Initiative{12, 12, goblin.id}}, 0);
    view.UpdateView();
    ASSERT_TRUE(phone.canvas.Click(std::string(root) + "ControlInitiative/End"));
    EXPECT_FALSE(Shown("ControlInitiative/End"));
    const Strings sent = testing::PendingRecordLines(scene.logs);
    // Stops the test before the two lines are read if fewer were sent. The record that ends the
    // order comes before the chat line about it.
    ASSERT_GE(sent.size(), 2U);
    EXPECT_EQ(sent[0], "game current_initiative=none");
    EXPECT_EQ(sent[1], "chat leaving initative (GM choice).");
}

TEST_F(InitiativeViewTest, ATapSelectsTheRowsEntityWhileItIsStillThere) {
    view.UpdateView();
    // Row 0 is Gwen, the GM without a creature, so Ann's hero is in row 1, the same row that the
    // path below taps.
    const InitiativeRow& heroRow = *view.Rows()[1];
    ASSERT_EQ(heroRow.entityId, hero.id);
    ASSERT_TRUE(phone.canvas.Click(std::string(root) + "Scroll/Viewport/Content/Row1"));
    EXPECT_EQ(scene.open.play.selectedEntity, &hero);

    scene.open.play.Unselect();
    scene.open.models.DeleteEntity("100000001");
    // The deletion has taken effect after this frame, which the assert confirms before the click
    // is judged.
    scene.Frames(1);
    ASSERT_EQ(scene.open.models.GetEntity("100000001"), nullptr);
    // The row knows its creature by id and looks it up when clicked, so for a creature that has
    // gone it selects nothing.
    heroRow.Click();
    EXPECT_EQ(scene.open.play.selectedEntity, nullptr);
}

TEST_F(InitiativeViewTest, SwitchingOffersTheOtherEntitiesAndActsForTheChoiceStillThere) {
    scene.open.SignInAs(scene.open.ann);
    // The hero is Ann's only creature and already active, so there is nothing to switch to and no
    // dialog opens.
    scene.open.play.SetActiveEntity(&hero);
    view.SwitchActiveEntity();
    EXPECT_EQ(flash.Messages(), Strings{"No other entities."});

    Creature("100000004", "Pony", scene.open.ann);
    TestCreature& mule = Creature("100000005", "Mule", scene.open.ann);
    view.SwitchActiveEntity();
    ASSERT_TRUE(scene.dialog.IsShowing());
    EXPECT_EQ(scene.dialog.Message(), "Switch Active Entity:");
    // The active hero is left out. Button 1 is therefore the mule, and when the dialog opens again
    // the hero is offered and the mule is not.
    EXPECT_EQ(scene.dialog.Buttons(), (Strings{"Pony", "Mule", "Cancel"}));
    EXPECT_TRUE(scene.dialog.VerticalButtons());
    scene.dialog.CancelOnBackground();
    EXPECT_TRUE(scene.dialog.IsShowing()) << "no closing by a tap beside it";
    scene.dialog.Press(1);
    EXPECT_EQ(scene.open.play.activeEntity, &mule);

    view.SwitchActiveEntity();
    ASSERT_EQ(scene.dialog.Buttons(), (Strings{"Hero", "Pony", "Cancel"}));
    // The pony goes while the dialog still offers it. Pressing its button must neither activate a
    // missing creature nor fall to the hero beside it, so the mule stays active.
    scene.open.models.DeleteEntity("100000004");
    scene.Frames(1);
    scene.dialog.Press(1);
    EXPECT_EQ(scene.open.play.activeEntity, &mule) << "the chosen one has gone";
}

} // namespace
} // namespace talemoot
