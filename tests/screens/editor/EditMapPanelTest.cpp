/*
 * Tests the editor panel that describes the shown map and offers actions on it: make current,
 * rename, delete, edit lighting and vision, and move the party there. Actions end in records sent
 * to the log, in a question or refusal in the dialog, or in another view being opened. An answer
 * can come after another map has been put on screen, so several cases switch maps between the
 * question and its answer. Moving the party is a chain: the chooser asks who, the target selector
 * asks where, and then the records go out together.
 */
#include "screens/editor/EditMapPanel.h"

#include "board/BoardContent.h"
#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/DesignateCreaturesView.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "screens/editor/EditLightingView.h"
#include "screens/editor/MapPlayerVisionView.h"
#include "support/LogScene.h"
#include "support/Records.h"
#include "support/Room.h"
#include "ui/RichText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class EditMapPanelTest : public ::testing::Test {
protected:
    void SetUp() override { scene.AddMap("1", "crypt"); }
    std::vector<std::string> Sent() {
        std::vector<std::string> texts;
        // Takes the records, so each call sees just what was sent since the one before. With
        // nothing pending, value_or supplies an empty list, returned by value and so kept alive
        // for the whole loop.
        for (const ChangeData& record : scene.TakeSent().value_or(std::vector<ChangeData>{})) {
            texts.push_back(record.ToString());
        }
        return texts;
    }

    testing::LogScene scene;
    // Stands before the panel, which is built on it and so needs it constructed first and
    // destroyed last.
    ui::Widget root;
    EditMapPanel panel{root};
};

TEST_F(EditMapPanelTest, DescribesTheShownMapAndHidesWhenAnotherIsShown) {
    panel.Show();
    EXPECT_EQ(panel.nameText.Text(), "Start Map");
    EXPECT_EQ(panel.currentText.Text(), "yes");
    EXPECT_EQ(panel.lightingText.Text(), "bright");
    EXPECT_EQ(panel.visionText.Text(), "player");
    EXPECT_FALSE(panel.makeCurrentMapButton.IsActive());
    EXPECT_TRUE(panel.localSection.IsActive());
    EXPECT_FALSE(panel.worldMapRow.IsActive());

    // Called although its button is hidden: the method makes its own check and does not rely on
    // the button.
    panel.MakeCurrent();
    EXPECT_EQ(scene.dialog.Message(), "Already the current map.");
    EXPECT_TRUE(panel.root.IsActive()) << "the panel stays";

    scene.maps.Load("1");
    scene.maps.mapSwitchedCallbacks.Run();
    EXPECT_FALSE(panel.root.IsActive());
    panel.Show();
    EXPECT_EQ(panel.currentText.Text(), "no");
    EXPECT_TRUE(panel.makeCurrentMapButton.IsActive());
    scene.maps.Get(std::string_view("1"))->world = true;
    scene.open.game->current_initiative = "someone";
    panel.Show();
    EXPECT_TRUE(panel.worldMapRow.IsActive());
    EXPECT_FALSE(panel.localSection.IsActive());
    panel.MakeCurrent();
    // It takes both a world map and a running initiative to refuse: the same map goes through
    // below once current_initiative is empty.
    EXPECT_EQ(scene.dialog.Message(), "Can't change to world map while in initiative.");
    EXPECT_TRUE(panel.root.IsActive()) << "the panel stays";
    // Covers both refusals, as no records have been taken since the test began.
    EXPECT_EQ(Sent(), std::vector<std::string>{});

    scene.open.game->current_initiative.clear();
    panel.MakeCurrent();
    EXPECT_EQ(Sent(), std::vector<std::string>{"{type:set_current_map, map_id:1}"});
    EXPECT_FALSE(panel.root.IsActive());
}

TEST_F(EditMapPanelTest, RenameSkipsTheSameNameAsksAgainForAnotherMapsNameAndKeepsItsMap) {
    scene.maps.Load("1");
    panel.Show();
    panel.Rename();
    EXPECT_EQ(scene.dialog.Message(), "Rename map");
    EXPECT_EQ(scene.dialog.InputText(), "crypt");
    scene.dialog.Press(0);
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << "the same name sends nothing";

    panel.Rename();
    // The start map is now the shown one, but the name is still compared with that of map 1.
    // Judged for map 0, "crypt" would count as another map's name.
    scene.maps.Load("0");
    scene.dialog.Press(0);
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << "still the map's own name";

    // Another map's name in other case asks again with it; the map's own name in other case
    // goes through, for the map the rename began on though another is shown now.
    panel.DoRename("1", "start map");
    // Names clash regardless of case: "start map" is refused because map 0 is called "Start Map".
    EXPECT_EQ(scene.dialog.Message(), "Name 'start map' already taken.\n\nRename map");
    EXPECT_EQ(scene.dialog.InputText(), "start map");
    EXPECT_EQ(Sent(), std::vector<std::string>{});
    // The search for a taken name has to pass over the map being renamed, or "Crypt" would clash
    // with its own "crypt". The test for an unchanged name does heed case, so this one is sent.
    panel.DoRename("1", "Crypt");
    EXPECT_EQ(Sent(), std::vector<std::string>{"{type:edit_map, map_id:1, name:Crypt}"});
}

TEST_F(EditMapPanelTest, DeletingTheCurrentMapIsRefusedBeforeAnyQuestion) {
    panel.Show();
    panel.Delete();
    EXPECT_EQ(scene.dialog.Message(), "Can't delete the current map.");
    EXPECT_EQ(Sent(), std::vector<std::string>{});

    scene.maps.Load("1");
    panel.Show();
    panel.Delete();
    EXPECT_EQ(scene.dialog.Message(),
              "Remove the crypt map.\n\nThis will delete all of the items contained in the "
              "map.\n\nAre you sure you want to delete?");
    // Changes the shown map while the question is open. The record must carry the id taken when
    // Delete was called, not the id of the map on screen at the answer.
    scene.maps.Load("0");
    scene.dialog.Press(0);
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "{type:remove_map, map_id:1}") << "the map the question was about";
}

TEST_F(EditMapPanelTest, MapNamesShowAsWrittenInItsQuestions) {
    scene.AddMap("2", "<i>Vault</i>");
    scene.maps.Load("2");
    panel.Show();
    panel.Delete();
    // Parsing the message and taking its plain text gives what the reader sees. A name put in raw
    // would lose its <i> tags as markup, and the 25 characters compared here would differ.
    EXPECT_EQ(ui::PlainText(ui::ParseRichText(scene.dialog.Message())).substr(0, 25),
              "Remove the <i>Vault</i> m");
    panel.DoRename("2", "<b>crypt</b>");
    panel.DoRename("2", "Crypt");
    EXPECT_EQ(ui::PlainText(ui::ParseRichText(scene.dialog.Message())),
              "Name 'Crypt' already taken.\n\nRename map");
}

TEST_F(EditMapPanelTest, TheLightingAndVisionActionsOpenTheirDialogsOnTheShownMap) {
    LightingManager& lighting = scene.env.scene.Create<LightingManager>();
    EditLightingView& lightingView = scene.env.scene.Create<EditLightingView>();
    MapPlayerVisionView& visionView = scene.env.scene.Create<MapPlayerVisionView>();
    scene.Frames(1);
    scene.maps.Load("1");
    panel.Show();
    panel.EditLighting();
    EXPECT_FALSE(panel.root.IsActive());
    EXPECT_TRUE(lightingView.ActiveSelf());
    EXPECT_TRUE(lighting.VisionFixed());
    // Closes the dialog and lifts its hold on vision before the panel is shown again for the next
    // action.
    lightingView.Cancel();

    panel.Show();
    panel.EditPlayerVision();
    EXPECT_FALSE(panel.root.IsActive());
    EXPECT_TRUE(visionView.ActiveSelf());
    EXPECT_EQ(visionView.mapId, "1");
}

// The GM looking at the crypt, while Ann's adventurer stands on the start map; both are the same
// room of floor.
class EditMapPanelPartyTest : public ::testing::Test {
protected:
    EditMapPanelPartyTest() {
        scene.UseCatalogue();
        BoardContent::Load(BoardContent::BesideProgram()).ApplyTo(scene.maps, scene.open.models);
        scene.AddMap("1", "Crypt");
        // The room is the saved grid of both maps.
        for (const std::string_view id : {"0", "1"}) {
            // Map 1 comes last in the list, so the crypt is the map left on screen for the tests.
            scene.maps.Load(id);
            testing::DrawRoom(scene.maps);
            // Feeds the drawn change back as if its record had returned, which makes the room part
            // of the saved map. Left as an unsaved edit, it would be reverted by the party move.
            scene.maps.ProcessEditMap(*scene.maps.SaveChange());
            scene.maps.Load(id);
        }
        scene.Frames(1);
    }
    PlayerCharacter& Adventurer(const std::string& id) {
        scene.open.models.ProcessPlace(testing::LogScene::Place(id, "adventurer"));
        auto* made = scene.open.models.GetEntity<PlayerCharacter>(id);
        // The helper returns a reference, so a missing model has to end in an exception.
        if (made == nullptr) {
            throw std::logic_error("no adventurer model");
        }
        made->mapId = "0";
        made->player = scene.open.ann;
        return *made;
    }
    // The chooser's question, answered with all it offers.
    void MoveEveryone() {
        // Leaves the target selector open for the caller to pick a square. A failed ASSERT ends
        // this helper alone, and the calling test goes on.
        panel.MoveParty();
        ASSERT_TRUE(chooser.Shown());
        const EntityChoice& asked = *chooser.Request();
        ASSERT_TRUE(chooser.Choose(asked.eligibleIds));
    }
    std::vector<std::string> Flashes() const { return flash.Messages(); }

    testing::LogScene scene;
    FlashView& flash = scene.env.scene.Create<FlashView>();
    DesignateCreaturesView& chooser = scene.env.scene.Create<DesignateCreaturesView>();
    TargetSelector& targeting = scene.open.targeting;
    ui::Widget root;
    EditMapPanel panel{root};
};

TEST_F(EditMapPanelPartyTest, WithoutPlayerCharactersThereIsNoOneToMove) {
    panel.Show();
    panel.MoveParty();
    EXPECT_EQ(Flashes(), std::vector<std::string>{"No PCs to move!"});
    EXPECT_FALSE(chooser.Shown());
    EXPECT_FALSE(panel.root.IsActive());

    Adventurer("100000001");
    // There is a character now, but the list of those chosen is empty, so the same message comes
    // and no square is asked for.
    panel.MovePartyWhere("1", {});
    EXPECT_EQ(Flashes(), (std::vector<std::string>{"No PCs to move!", "No PCs to move!"}));
    EXPECT_FALSE(targeting.Shown());
}

TEST_F(EditMapPanelPartyTest, AsksWhoThenWhereAndMovesThemOntoTheShownMapAsTheCurrentOne) {
    PlayerCharacter& hero = Adventurer("100000001");
    // An unsaved edit of the crypt, dropped before the move.
    scene.maps.Set({0, 0}, "stone_wall:0::i");
    scene.maps.RecordUndo();
    ASSERT_TRUE(scene.maps.Changes());
    panel.Show();
    panel.MoveParty();
    ASSERT_TRUE(chooser.Shown());
    const EntityChoice& asked = *chooser.Request();
    EXPECT_EQ(asked.heading, "Move party to Crypt");
    EXPECT_EQ(asked.message, "Who do you want to move?");
    EXPECT_EQ(asked.confirmText, "Move");
    EXPECT_TRUE(asked.defaultSelection) << "all chosen at first";
    EXPECT_FALSE(asked.additionalFilters);
    EXPECT_EQ(asked.minimum, 1);
    EXPECT_EQ(asked.eligibleIds, std::vector<std::string>{"100000001"});
    ASSERT_TRUE(chooser.Choose(asked.eligibleIds));

    ASSERT_TRUE(targeting.Shown());
    EXPECT_EQ(targeting.TargetingName(), "Move party");
    // The point 2.5, 1.5 lies in the square 2, 1, which is the position the record must name.
    targeting.Click(engine::Vector2{2.5f, 1.5f});
    targeting.Use();
    const std::vector<std::string> sent = testing::PendingRecordLines(scene.logs);
    // Both records wait in the same log, the character's move ahead of the change of map.
    ASSERT_EQ(sent.size(), 2u) << scene.dialog.Message();
    // A prefix test: rfind from position 0 can match at the very start alone, so the line may go
    // on with further fields.
    EXPECT_EQ(sent[0].rfind("modify position=2,1 map_id=1", 0), 0u) << sent[0];
    EXPECT_EQ(sent[1], "set_current_map map_id=1");
    EXPECT_FALSE(scene.maps.Changes()) << "the edit was reverted";
    EXPECT_EQ(Flashes(), std::vector<std::string>{});
    EXPECT_EQ(hero.mapId, "0") << "until the records come back";
}

TEST_F(EditMapPanelPartyTest, NoSquareFlashesAndAnotherShownMapSendsNothing) {
    Adventurer("100000001");
    MoveEveryone();
    ASSERT_TRUE(targeting.Shown());
    targeting.CancelChoosing();
    EXPECT_EQ(Flashes(), std::vector<std::string>{"No position selected!"});

    MoveEveryone();
    // Confirms without a square having been clicked, which must end like the cancel above, with
    // one more flash.
    targeting.Use();
    EXPECT_EQ(Flashes(), (std::vector<std::string>{"No position selected!", "No position selected!"}))
        << "once for the go without a square";

    // The start map comes on screen before the square is picked: the tool closes, and an answer
    // that still came would move no one.
    MoveEveryone();
    targeting.Click(engine::Vector2{2.5f, 1.5f});
    // Closing the tool this way flashes too, which makes three, though a square had already been
    // clicked.
    scene.maps.Load("0");
    EXPECT_FALSE(targeting.Shown());
    EXPECT_EQ(Flashes().size(), 3u);
    panel.DoMoveParty("1", {"100000001"}, {2, 1});
    EXPECT_FALSE(scene.logs.pendingLog);
}

} // namespace
} // namespace talemoot
