/*
 * Checks when the map palette rebuilds its tile copies: reopening the editor or switching to a map
 * of the same kind keeps them, while switching to a world map replaces them.
 */
#include "screens/editor/MapPaletteArea.h"

#include "board/Map.h"
#include "board/MapPiece.h"
#include "support/MapEditScene.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

TEST(MapPaletteAreaTest, TheStripIsMadeAgainOnlyWhenTheKindOfMapChangesAndThenDropsTheChosenPiece) {
    testing::MapEditScene scene;
    MapPaletteArea& palette = scene.palette;
    const std::vector<MapPiece*> ordinary = palette.Tiles();
    ASSERT_FALSE(ordinary.empty());
    EditMapView::SetEditing(false);
    EditMapView::SetEditing(true);
    EXPECT_EQ(palette.Tiles(), ordinary) << "opening again keeps the copies";
    scene.Choose("stone_wall");

    scene.maps.mapSwitchedCallbacks.Run();
    EXPECT_EQ(palette.Tiles(), ordinary) << "another map of the same kind";
    EXPECT_EQ(scene.editor.selectedPiece, &scene.PaletteTile("stone_wall"));

    ASSERT_TRUE(scene.maps.VisibleMap());
    // The flag changes on the map already shown, so the palette learns of the new kind only
    // through the switch callbacks below.
    scene.maps.VisibleMap()->world = true;
    scene.maps.mapSwitchedCallbacks.Run();
    EXPECT_TRUE(palette.worldMap);
    EXPECT_NO_THROW(scene.PaletteTile("road")) << "the world's tiles";
    EXPECT_THROW(scene.PaletteTile("stone_wall"), std::logic_error);
    // selectedPiece points at a copy in the strip, so it has to be cleared when the strip is
    // replaced.
    EXPECT_EQ(scene.editor.selectedPiece, nullptr) << "its copy is gone";
    EXPECT_TRUE(EditMapView::selectedMapPieceString) << "the brush stays";
    EXPECT_EQ(palette.Tiles().front()->Layer(), "offScreenEntities");
}

} // namespace
} // namespace talemoot
