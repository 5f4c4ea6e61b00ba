#include "screens/editor/MapButtons.h"

#include "board/MapManager.h"
#include "play/PlayManager.h"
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
    EXPECT_EQ(bar.mapNameText.GetLabel().Text(), ui::LiteralText("<i>Cellar</i>"));

    scene.open.play.viewPlayer = scene.open.ann;
    scene.open.play.viewPlayerChangedCallbacks.Run();
    EXPECT_FALSE(bar.root.IsActive()) << "viewing as a player";
}

} // namespace
} // namespace talemoot
