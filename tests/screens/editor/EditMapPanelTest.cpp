#include "screens/editor/EditMapPanel.h"

#include "board/MapManager.h"
#include "screens/common/DialogView.h"
#include "support/LogScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class EditMapPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ChangeData add;
        add.Set("type", "add_map");
        add.Set("map_id", "1");
        add.Set("name", "crypt");
        scene.maps.ProcessAddMap(add);
    }
    std::vector<std::string> Sent() {
        std::vector<std::string> texts;
        for (const ChangeData& record : scene.TakeSent().value_or(std::vector<ChangeData>{})) {
            texts.push_back(record.ToString());
        }
        return texts;
    }

    testing::LogScene scene;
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
    EXPECT_EQ(scene.dialog.Message(), "Can't change to world map while in initiative.");
    EXPECT_TRUE(panel.root.IsActive()) << "the panel stays";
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
    scene.maps.Load("0");
    scene.dialog.Press(0);
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << "still the map's own name";

    // Another map's name in other case asks again with it; the map's own name in other case
    // goes through, for the map the rename began on though another is shown now.
    panel.DoRename("1", "start map");
    EXPECT_EQ(scene.dialog.Message(), "Name 'start map' already taken.\n\nRename map");
    EXPECT_EQ(scene.dialog.InputText(), "start map");
    EXPECT_EQ(Sent(), std::vector<std::string>{});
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
    scene.maps.Load("0");
    scene.dialog.Press(0);
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "{type:remove_map, map_id:1}") << "the map the question was about";
}

} // namespace
} // namespace talemoot
