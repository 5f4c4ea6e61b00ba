/*
 * Checks which table of the board an object belongs to, which cameras draw it, and when the board
 * gathers the scene and builds its tables again. The first two tests ask the static rules GroupOf
 * and Draws directly. The last runs a whole BoardView through a chain of changes, comparing its
 * build and gather counters around each Update and then looking at the items listed. Its steps
 * share one scene, so each starts from the state the one before left.
 */
#include "board/CameraManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "engine/Renderer.h"
#include "render/BoardView.h"
#include "render/CameraView.h"
#include "support/LogScene.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/MonospaceTextMetrics.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace talemoot {
namespace {

using app::BoardView;

// Which of the board's tables draws a part, if any.
TEST(BoardGroupsTest, OnlyThingsStandingOnTheShownMapAndSeenThereAreDrawnBesideTheTiles) {
    testing::LogScene scene;
    scene.maps.DelayedLoad("0", true);
    scene.Frames(1);
    ModelManager& models = scene.open.models;
    for (const char* id : {"box", "inside", "elsewhere", "unseen"}) {
        models.ProcessPlace(testing::LogScene::Place(id, "chest"));
    }
    // A held thing and a part of a look are both children of the box. The difference is that
    // "inside" is itself an entity, which takes it off the board, while the plain object "lid" is
    // drawn along with its parent.
    models.GetEntity("inside")->SetParent(models.GetEntity("box"));
    models.GetEntity("elsewhere")->mapId = "7";
    models.GetEntity("unseen")->visible = false;
    engine::SceneObject& lid = scene.env.scene.Create<engine::SceneObject>("lid");
    lid.SetParent(models.GetEntity("box"));
    MapPiece& tile = scene.env.scene.Create<MapPiece>("floor");
    // Created straight in the scene instead of through ProcessPlace, so it has neither a place nor
    // a map given to it here, yet it still counts as an entity to draw.
    Entity& preview = scene.env.scene.Create<Entity>("preview");
    engine::SceneObject& marker = scene.env.scene.Create<engine::SceneObject>("marker");

    struct Case {
        const char* what;
        const engine::SceneObject& object;
        // Empty means that the object is drawn in no table of the board at all.
        std::optional<std::size_t> group;
    };
    for (const Case& each :
         {Case{"a thing on the shown map", *models.GetEntity("box"), BoardView::entities},
          Case{"a part of its look", lid, BoardView::entities},
          Case{"what it holds", *models.GetEntity("inside"), std::nullopt},
          Case{"a thing of another map", *models.GetEntity("elsewhere"), std::nullopt},
          Case{"a thing the viewer does not see", *models.GetEntity("unseen"), std::nullopt},
          Case{"a thing never placed", preview, BoardView::entities}, Case{"a tile", tile, BoardView::tiles},
          Case{"anything else", marker, BoardView::tiles}}) {
        EXPECT_EQ(BoardView::GroupOf(each.object), each.group) << each.what;
    }
}

// The board draws the main camera's layers; each other camera only the layers it alone sees, but
// the preview, which shows the colour chooser's placed thing, draws the board's too.
TEST(BoardGroupsTest, TheBoardAndTheOtherCamerasDrawOnlyTheirOwnLayers) {
    testing::LogScene scene;
    const CameraManager& cameras = scene.open.cameras;
    engine::SceneObject& onBoard = scene.env.scene.Create<engine::SceneObject>("tile");
    engine::SceneObject& preview = scene.env.scene.Create<engine::SceneObject>("preview");
    preview.SetLayerRecursively("offScreenEntities");
    // The layer alone decides this: the object is otherwise as plain as onBoard, which lands in
    // the tiles.
    EXPECT_EQ(BoardView::GroupOf(preview), std::nullopt);
    EXPECT_EQ(BoardView::GroupOf(onBoard), BoardView::tiles);
    // The second argument is the camera asked about and the third the board's main camera, whose
    // layers are withheld from the others. The last argument, when true, lifts that restriction,
    // which is why onBoard is refused for the palette camera but accepted for the preview camera.
    EXPECT_TRUE(app::CameraView::Draws(preview, cameras.previewCamera, cameras.mainCamera));
    EXPECT_FALSE(app::CameraView::Draws(onBoard, cameras.paletteCamera, cameras.mainCamera));
    EXPECT_TRUE(app::CameraView::Draws(preview, cameras.paletteCamera, cameras.mainCamera));
    EXPECT_TRUE(app::CameraView::Draws(onBoard, cameras.previewCamera, cameras.mainCamera, true));
    // Lifting the restriction adds no layers to a camera: the main camera still refuses the
    // off-screen object.
    EXPECT_FALSE(app::CameraView::Draws(preview, cameras.mainCamera, cameras.mainCamera, true))
        << "nor does any camera draw a layer it does not see";
}

// A box in the colour on the object.
engine::MeshRenderer& Show(engine::SceneObject& object, engine::Color color) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->parts = {{engine::PrimitiveShape::Box, {1, 1, 1}, {0, 0.5f, 0}, 0, 0}};
    object.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.sharedMaterials = {std::make_shared<const engine::Material>(engine::Material{"paint", color})};
    // The renderer is handed back so that a test can swap the material later.
    return renderer;
}

// A frame of the board with nothing changed walks nothing and builds no table; a change to a thing
// or a tile shows in the next frame, and rebuilds only the tables of its own group.
TEST(BoardGroupsTest, AnUnchangedFrameGathersNothingAndEachChangeShowsInTheNextInItsOwnTables) {
    testing::LogScene scene;
    scene.maps.DelayedLoad("0", true);
    scene.Frames(1);
    ModelManager& models = scene.open.models;
    for (const char* id : {"box", "other"}) {
        models.ProcessPlace(testing::LogScene::Place(id, "chest"));
        Show(*models.GetEntity(id), {1, 0, 0, 1});
    }
    Entity& box = *models.GetEntity("box");
    engine::SceneObject& floor = scene.env.scene.Create<engine::SceneObject>("floor");
    engine::MeshRenderer& floorRenderer = Show(floor, {0.5f, 0.5f, 0.5f, 1});
    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
    canvas.SetScreenSize(1280, 800);
    canvas.AddChild<ui::Widget>("PlayScreen").AddChild<ui::Image>("Board");
    canvas.Layout();
    BoardView board{scene.env.scene, canvas};
    // The first update does the initial gathering and building, so that the counters compared
    // below start from a settled board.
    board.Update();
    // Each shown thing has one mesh part and one material here, so the number of items equals the
    // number of things drawn.
    const auto things = [&] {
        return board.List().Items(BoardView::entities).size();
    };
    ASSERT_EQ(things(), 2u);
    // The frame after a change, and whose tables it rebuilt; the frame after that walks and builds
    // nothing.
    const auto next = [&](const char* what, bool thingsRebuilt, bool tilesRebuilt) {
        // TableBuilds counts the tables of both groups, so the builds for things are the total
        // less the tile builds. If the total goes from 5 to 6 while the tile count stays at 2, the
        // things' share goes from 3 to 4: things were rebuilt and tiles were not. Only a
        // difference is tested, not how many tables were built.
        const std::uint64_t builds = board.TableBuilds();
        const std::uint64_t tileBuilds = board.TileTableBuilds();
        board.Update();
        EXPECT_EQ(board.TileTableBuilds() != tileBuilds, tilesRebuilt) << what;
        EXPECT_EQ(board.TableBuilds() - board.TileTableBuilds() != builds - tileBuilds, thingsRebuilt)
            << what;
        // Taken after the update that absorbed the change, so a second update with nothing new
        // must leave both counters as they are.
        const std::uint64_t walks = board.List().Gathers();
        const std::uint64_t after = board.TableBuilds();
        board.Update();
        EXPECT_EQ(board.List().Gathers(), walks) << what << ": the frame after walked the scene again";
        EXPECT_EQ(board.TableBuilds(), after) << what;
    };

    // Run before any change, this shows that an update alone rebuilds neither group; otherwise the
    // later steps would prove nothing.
    next("nothing", false, false);
    box.transform.localPosition = {3, 0, 1};
    next("a thing moved", true, false);
    // The last column of the world matrix holds the translation, so this finds the box at its new
    // x. It shows that the rebuilt table carries the new position and not merely that a build took
    // place.
    EXPECT_TRUE(std::ranges::any_of(board.List().Items(BoardView::entities),
                                    [](const engine::DrawItem& item) { return item.world[3].x == 3; }));
    box.visible = false;
    next("a thing the viewer no longer sees", true, false);
    EXPECT_EQ(things(), 1u);
    box.visible = true;
    next("seen again", true, false);
    EXPECT_EQ(things(), 2u);
    // The loaded map is "0", so any other id takes the box off the board, and setting "0" again
    // brings it back.
    box.mapId = "7";
    next("taken to another map", true, false);
    EXPECT_EQ(things(), 1u);
    box.mapId = "0";
    next("brought back", true, false);
    EXPECT_EQ(things(), 2u);
    // Being held by another entity removes the box from the table although it stays visible and on
    // the shown map; clearing the parent undoes this.
    box.SetParent(models.GetEntity("other"));
    next("put inside the other", true, false);
    EXPECT_EQ(things(), 1u);
    box.SetParent(nullptr);
    next("taken out", true, false);
    EXPECT_EQ(things(), 2u);
    // Materials are held as const, so the colour changes by giving the renderer a new material
    // rather than by editing the old one. The floor is no entity, hence only the tile tables are
    // expected to change.
    floorRenderer.sharedMaterials = {
        std::make_shared<const engine::Material>(engine::Material{"moss", engine::Color{0, 1, 0, 1}})};
    next("the floor recoloured", false, true);
    EXPECT_EQ(board.List().Items(BoardView::tiles).back().color, (engine::Color{0, 1, 0, 1}));
    // This comes last because the box is gone afterwards. The scene runs a frame before the board
    // updates, and only "other" is left to draw.
    box.Destroy();
    scene.Frames(1);
    next("a thing removed", true, false);
    EXPECT_EQ(things(), 1u);
}

} // namespace
} // namespace talemoot
