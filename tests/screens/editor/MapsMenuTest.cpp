/*
 * Checks the maps menu in a game that starts with one map: which rows it lists, how it asks for
 * new maps and how a row leads to another map. The rows are rebuilt from the map manager when the
 * menu is shown, refreshed or told of a log change, but only while the menu is active. New maps go
 * out through the scene's log, which refuses a record while another waits, and questions appear in
 * the scene's dialog.
 */
#include "screens/editor/MapsMenu.h"

#include "board/MapManager.h"
#include "platform/StoredSettings.h"
#include "screens/common/DialogView.h"
#include "screens/editor/MapGeneratorView.h"
#include "support/LogScene.h"
#include "ui/Button.h"
#include "ui/RichText.h"
#include "ui/ScrollView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class MapsMenuTest : public ::testing::Test {
protected:
    void SetUp() override { scene.maps.settings = &settings; }
    // Hands the record straight to the map manager, as if it had arrived, so nothing is left
    // pending in the log.
    void AddMap(std::string_view id, std::string_view name) {
        ChangeData add;
        add.Set("type", "add_map");
        add.Set("map_id", id);
        add.Set("name", name);
        scene.maps.ProcessAddMap(add);
    }
    // Clicks the menu's control at the path under its column.
    void Click(const std::string& path) {
        ui::Widget* found = menu.scrollRect.Content().FindDescendant(path);
        // The cast gives null both for a missing widget and for one that is not a button, so the
        // static_cast below is reached only with a button.
        ASSERT_NE(dynamic_cast<ui::Button*>(found), nullptr) << path;
        static_cast<ui::Button*>(found)->Click();
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> names;
        for (const auto& row : menu.rows) {
            names.push_back(row->nameText.Text());
        }
        return names;
    }

    // Declared before the scene, so it outlives the map manager that holds a pointer to it.
    platform::MemoryStoredSettings settings;
    testing::LogScene scene;
    ui::Widget root;
    MapsMenu menu{root};
};

TEST_F(MapsMenuTest, ListsTheOtherMapsMostRecentFirstOrSaysThereAreNone) {
    menu.Refresh();
    EXPECT_FALSE(menu.root.IsActive()) << "hidden until shown";
    EXPECT_EQ(menu.selectedText.Text(), "") << "hidden, it does not rebuild";
    menu.Show();
    EXPECT_TRUE(menu.noOtherMaps.IsActive()) << "a one-map game";
    EXPECT_EQ(menu.selectedText.Text(), "Start Map");
    EXPECT_TRUE(menu.rows.empty());

    AddMap("1", "crypt");
    AddMap("2", "Tower");
    // Ids are noted oldest first, so the order from the newest is 0, 2, 1. Without the visible map
    // "0" that leaves Tower, then Crypt.
    scene.maps.AddRecent("1");
    scene.maps.AddRecent("2");
    scene.maps.AddRecent("0");
    scene.logs.NotifyWatchers();
    EXPECT_FALSE(menu.noOtherMaps.IsActive());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Tower", "Crypt"})) << "the visible map is left out";

    // Loading changes the visible map but not the current one. Once rebuilt, the list therefore
    // drops Crypt and gains Start Map, which carries the marker.
    scene.maps.Load("1");
    menu.root.SetActive(false);
    scene.logs.NotifyWatchers();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Tower", "Crypt"})) << "hidden, it does not rebuild";
    menu.root.SetActive(true);
    menu.Refresh();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Start Map", "Tower"}));
    EXPECT_TRUE(menu.rows[0]->activeIndicator.IsActive()) << "the current map carries the marker";
    EXPECT_FALSE(menu.rows[1]->activeIndicator.IsActive());
}

TEST_F(MapsMenuTest, ANewMapAsksAgainForAnEmptyOrTakenNameElseShowsItsPlaceholder) {
    AddMap("1", "Crypt");
    menu.Show();
    struct Retry {
        std::string name;
        std::string message;
        std::string defaultText;
    };
    // A taken name comes back as the default text, ready to be altered. "crypt" counts as taken
    // although the map is called "Crypt".
    for (const Retry& retry : {
             Retry{"crypt", "'crypt' already take.\n\nChoose a name", "crypt"},
             Retry{"", "Map name required", ""},
         }) {
        menu.AddNew(retry.name, false);
        EXPECT_EQ(scene.dialog.Message(), retry.message);
        EXPECT_EQ(scene.dialog.InputText(), retry.defaultText);
        EXPECT_FALSE(scene.TakeSent()) << retry.message;
    }

    menu.AddNew("Tower", true);
    ASSERT_TRUE(scene.logs.pendingLog);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Adding: Tower", "Crypt"}));
    EXPECT_FALSE(menu.rows[0]->viewButton.interactable);
    // The new map gets the next id after "0" and "1", and it is noted as recent before its record
    // comes back.
    EXPECT_EQ(scene.maps.RecentlyUsedMapIds().back(), "2");

    // A refused record (the first still waits) adds no row and marks nothing.
    menu.AddNew("Keep", false);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Adding: Tower", "Crypt"}));
    EXPECT_EQ(scene.maps.RecentlyUsedMapIds().back(), "2");
}

TEST_F(MapsMenuTest, ViewingAMapAsksFirstAboutUnsavedEditsAndLeavesTheCurrentMap) {
    AddMap("1", "Crypt");
    AddMap("2", "Tower");
    menu.Show();
    ASSERT_EQ(Rows(), (std::vector<std::string>{"Crypt", "Tower"}));

    // Recording an undo step is enough to make the map count as changed, with no tile edited.
    scene.maps.RecordUndo();
    ASSERT_TRUE(scene.maps.Changes());
    menu.rows[0]->viewButton.Click();
    EXPECT_EQ(scene.dialog.Message(), "You have unsaved changes to Start Map");
    // Button 0 keeps editing and stays on the map, while button 1 gives up the changes and moves
    // on.
    scene.dialog.Press(0);
    EXPECT_FALSE(menu.root.IsActive()) << "continue editing hides the menu";
    EXPECT_EQ(scene.maps.VisibleMap()->id, "0");

    menu.root.SetActive(true);
    menu.Refresh();
    menu.rows[1]->viewButton.Click();
    scene.dialog.Press(1);
    EXPECT_EQ(scene.maps.VisibleMap()->id, "2") << "lose changes goes on";
    EXPECT_EQ(scene.maps.CurrentMap()->id, "0");
    EXPECT_FALSE(menu.root.IsActive());
    EXPECT_EQ(scene.maps.RecentlyUsedMapIds().back(), "2");

    // A row under a bare root has no menu above it, so GoTo reports that and leaves the visible
    // map as it was.
    MapsMenuRow loose(root, "Loose");
    loose.Initialize(*scene.maps.Get(std::string_view("1")));
    loose.GoTo();
    EXPECT_TRUE(scene.Reported("could not find mapsMenu"));
    EXPECT_EQ(scene.maps.VisibleMap()->id, "2");
}

TEST_F(MapsMenuTest, ItsControlsAskForNamesOpenTheGeneratorAndCloseAndItHidesOnDisconnection) {
    menu.Show();
    Click("Actions/New");
    EXPECT_EQ(scene.dialog.Message(), "Name of new map:");
    // Asked while the first question is still open, so the new message and its empty input have to
    // replace it.
    Click("Actions/NewWorldMap");
    EXPECT_EQ(scene.dialog.Message(), "Name of new world map:");
    EXPECT_EQ(scene.dialog.InputText(), "");
    scene.dialog.Press(1);

    auto& generator = scene.env.scene.Create<MapGeneratorView>();
    // Hidden first, so that finding it active later shows that the Generate control opened it.
    generator.SetActive(false);
    Click("Actions/Generate");
    EXPECT_FALSE(menu.root.IsActive());
    EXPECT_TRUE(generator.ActiveSelf());

    menu.Show();
    // Looked up from the menu's root, because Click searches only the scrolled column.
    auto* close = dynamic_cast<ui::Button*>(menu.root.FindDescendant("Panel/Buttons/Close"));
    ASSERT_NE(close, nullptr);
    close->Click();
    EXPECT_FALSE(menu.root.IsActive());
    menu.Show();
    scene.open.play.onDisconnectCallbacks.Run();
    EXPECT_FALSE(menu.root.IsActive());
}

} // namespace
} // namespace talemoot
