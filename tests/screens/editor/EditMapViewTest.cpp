#include "screens/editor/EditMapView.h"

#include "board/CameraManager.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "screens/editor/MapPaletteArea.h"
#include "support/MapEditScene.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class EditMapViewTest : public ::testing::Test {
protected:
    std::vector<std::string> PaletteModels() const {
        std::vector<std::string> models;
        for (const MapPiece* tile : scene.palette.Tiles()) {
            models.push_back(tile->model);
        }
        return models;
    }

    testing::MapEditScene scene;
    EditMapView& editor = scene.editor;
    CameraManager& cameras = scene.open.cameras;
};

TEST_F(EditMapViewTest, ThePaletteHoldsOneCopyOfEachTileOfTheMapKindBySortOrder) {
    auto early = testing::LogScene::PlainTemplate("flagstone", "MapPiece");
    early->sortOrder = 1;
    scene.open.models.AddTemplate(early);
    // The copies were made when the strip started; a new generation takes the new tile.
    scene.palette.GenerateModels();
    scene.palette.Refresh();

    // By sort order; tiles of one sort order stay in the catalogue's order.
    std::vector<const ModelTemplate*> tiles = scene.open.models.MapTemplates(false);
    std::ranges::stable_sort(tiles, {},
                             [](const ModelTemplate* tile) { return tile->sortOrder.value_or(0); });
    std::vector<std::string> expected;
    for (const ModelTemplate* tile : tiles) {
        expected.push_back(tile->model);
    }
    ASSERT_EQ(expected.front(), "flagstone");
    EXPECT_EQ(PaletteModels(), expected);
    EXPECT_EQ(std::ranges::count(PaletteModels(), "road"), 0) << "a world tile";
    EXPECT_EQ(std::ranges::count(PaletteModels(), "default_tile"), 0) << "deprecated";

    const std::vector<engine::Vector3> positions = scene.palette.ComponentPositions();
    ASSERT_EQ(positions.size(), expected.size());
    for (std::size_t i = 1; i < positions.size(); ++i) {
        EXPECT_LT(positions[i].x, positions[i - 1].x) << "in display order, on a diagonal";
        EXPECT_LT(positions[i].z, positions[i - 1].z) << "in display order, on a diagonal";
    }
    EXPECT_EQ(cameras.ComponentsVisibleForCamera(cameras.mapEditCamera), positions)
        << "the map-edit camera's pan limit reads them";
}

TEST_F(EditMapViewTest, TheEditorStartsPanningAndChoosingATileSwitchesToTheBoxAndLooksAtIt) {
    EXPECT_TRUE(editor.Panning());
    EXPECT_EQ(MapEditing::editor, &editor);
    MapPiece& wall = scene.PaletteTile("stone_wall");
    editor.SelectModel(wall);
    EXPECT_EQ(editor.SelectedTool(), &editor.boxTool);
    EXPECT_EQ(EditMapView::selectedMapPieceString, wall.TileText());
    const engine::Camera& camera = cameras.mapEditCamera;
    const engine::Vector3 looked = camera.position + camera.Forward() * cameras.cameraDistance;
    EXPECT_LT(
        glm::length(engine::Vector2{looked.x - wall.VerticalCenter().x, looked.z - wall.VerticalCenter().z}),
        1e-3f);

    for (MapEditTool* kept :
         {static_cast<MapEditTool*>(&editor.wallTool), static_cast<MapEditTool*>(&editor.bucketTool)}) {
        editor.SelectTool(*kept);
        editor.SelectModel(scene.PaletteTile("stone_floor"));
        EXPECT_EQ(editor.SelectedTool(), kept);
    }
    editor.SelectTool(editor.eraseTool);
    editor.SelectModel(wall);
    EXPECT_EQ(editor.SelectedTool(), &editor.boxTool);
}

TEST_F(EditMapViewTest, TheBoxToolTakesTheFirstPaletteTileWhenNoBrushIsSet) {
    ASSERT_FALSE(EditMapView::selectedMapPieceString);
    editor.SelectBoxTool();
    EXPECT_EQ(editor.SelectedTool(), &editor.boxTool);
    EXPECT_EQ(editor.selectedPiece, scene.palette.Tiles().front());
    EXPECT_EQ(EditMapView::selectedMapPieceString, scene.palette.Tiles().front()->TileText());

    editor.SelectModel(scene.PaletteTile("stone_wall"));
    editor.SelectBoxTool();
    EXPECT_EQ(editor.selectedPiece, &scene.PaletteTile("stone_wall")) << "a brush already set stays";
}

TEST_F(EditMapViewTest, MaterialsGoToThePalettesTilesThatTakeThemAndTheBrushFollows) {
    MapPiece& floor = scene.PaletteTile("stone_floor");
    MapPiece& rubble = scene.PaletteTile("rubble_floor");
    MapPiece& wall = scene.PaletteTile("stone_wall");
    rubble.overrideColor = true;
    wall.overrideColor = true;
    editor.SelectModel(wall);
    const std::string rubbleBefore = rubble.MatsString();
    const engine::MaterialRef oak = MaterialManager::instance->Get("Oak");
    editor.SelectMaterials({{oak}});
    EXPECT_EQ(floor.Materials().front().front(), oak);
    EXPECT_EQ(wall.Materials().front().front(), oak) << "the selected tile takes them anyway";
    EXPECT_EQ(rubble.MatsString(), rubbleBefore) << "a tile with its own colour keeps it";
    EXPECT_EQ(EditMapView::selectedMapPieceString, wall.TileText());
    EXPECT_NE(wall.TileText().find("Oak"), std::string::npos);
}

} // namespace
} // namespace talemoot
