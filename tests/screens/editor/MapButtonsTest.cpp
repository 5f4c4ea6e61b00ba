/*
 * Tests the bar that names the shown map and opens the map panel and the maps menu. A rename
 * reaches it in two steps, a processed change and then a call to the log watchers. The bar must be
 * hidden while the GM views as a player or a full-screen tool is open.
 */
#include "screens/editor/MapButtons.h"

#include "board/MapManager.h"
#include "play/PlayManager.h"
#include "screens/common/UI.h"
#include "screens/editor/EditMapPanel.h"
#include "screens/editor/MapScreens.h"
#include "screens/editor/MapsMenu.h"
#include "support/LogScene.h"
#include "ui/RichText.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

TEST(MapButtonsTest, ShowsOnlyInGmModeWithTheShownMapsNameAndFollowsRenames) {
    testing::LogScene scene;
    ui::Widget root;
    MapButtons bar(root);
    EXPECT_TRUE(bar.root.IsActive());
    EXPECT_EQ(bar.mapNameText.GetLabel().Text(), "Start Map");

    ChangeData rename;
    rename.Set("type", "edit_map");
    rename.Set("map_id", "0");
    rename.Set("name", "<i>Cellar</i>");
    scene.maps.ProcessEditMap(rename);
    scene.logs.NotifyWatchers();
    // Tags typed into a name are shown as characters and must not style the label.
    EXPECT_EQ(bar.mapNameText.GetLabel().Text(), ui::LiteralText("<i>Cellar</i>"));

    scene.open.play.viewPlayer = scene.open.ann;
    scene.open.play.viewPlayerChangedCallbacks.Run();
    EXPECT_FALSE(bar.root.IsActive()) << "viewing as a player";
}

TEST(MapButtonsTest, CutsALongNameAndOpensThePanelAndTheMenuOfTheMapScreens) {
    testing::LogScene scene;
    ui::Widget root;
    // No map screens exist yet, so both clicks must report the absent screen and carry on.
    MapButtons lone(root);
    lone.mapNameText.Click();
    EXPECT_TRUE(scene.Reported("No EditMapPanel found"));
    lone.mapsButton.Click();
    EXPECT_TRUE(scene.Reported("No MapsMenu found"));

    auto& screens = scene.env.scene.Create<MapScreens>();
    screens.Attach(root, root);
    ChangeData rename;
    rename.Set("type", "edit_map");
    rename.Set("map_id", "0");
    // One character over the limit: the bar cuts 21 letters to 20 and adds three dots, while the
    // panel and the menu show the whole name.
    rename.Set("name", std::string(21, 'n'));
    scene.maps.ProcessEditMap(rename);
    scene.logs.NotifyWatchers();
    EXPECT_EQ(screens.bar->mapNameText.GetLabel().Text(), std::string(20, 'n') + "...");

    screens.bar->mapNameText.Click();
    EXPECT_TRUE(screens.panel->root.IsActive());
    EXPECT_EQ(screens.panel->nameText.Text(), std::string(21, 'n')) << "the panel has room for all of it";
    screens.bar->mapsButton.Click();
    EXPECT_TRUE(screens.menu->root.IsActive());
    EXPECT_EQ(screens.menu->selectedText.Text(), std::string(21, 'n'));

    // A full-screen board tool hides the bar with the play layer, logs or not, until it closes.
    UI::HideUI();
    EXPECT_FALSE(screens.bar->root.IsActive());
    scene.logs.NotifyWatchers();
    EXPECT_FALSE(screens.bar->root.IsActive());
    UI::ShowUI();
    EXPECT_TRUE(screens.bar->root.IsActive());
}

} // namespace
} // namespace talemoot
