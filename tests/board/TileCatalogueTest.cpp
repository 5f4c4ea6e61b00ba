/*
 * Loads the shipped tile catalogue and board settings into an open game and checks that they read
 * without problems and that tiles, markers and people come out as described. Reading and applying
 * are separate steps: BoardContent first checks the shape of the JSON, then ApplyTo and People
 * look its names up in the catalogue, and both add to the same problems list. The later tests lay
 * tiles and check the mesh and angle each takes from its neighbours.
 */
#include "board/BoardContent.h"
#include "board/EntityClasses.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "engine/Renderer.h"
#include "play/Indicator.h"
#include "play/PlayManager.h"
#include "support/LogScene.h"
#include "support/Room.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// The build's catalogue and board settings in an open game.
class TileCatalogueTest : public ::testing::Test {
protected:
    // The catalogue goes in before the board settings, because ApplyTo is handed the models and
    // looks up names such as the marker models among them.
    TileCatalogueTest() {
        scene.UseCatalogue();
        board = BoardContent::Load(BoardContent::BesideProgram());
        board.ApplyTo(maps, scene.open.models);
    }

    // The square must hold a tile, as the result of Get is used unchecked. A tile without a filter
    // or a mesh gives an empty name, so a comparison fails with a readable message instead of
    // crashing.
    std::string Mesh(int x, int y) const {
        const auto* filter = maps.Get(Square{x, y})->MF();
        return filter && filter->sharedMesh ? filter->sharedMesh->name : "";
    }
    int32_t Angle(int x, int y) const { return maps.Get(Square{x, y})->Angle(); }

    testing::LogScene scene;
    // Refers into scene, so scene has to be declared first.
    MapManager& maps = scene.maps;
    BoardContent board;
};

TEST_F(TileCatalogueTest, TheStarterTilesAndBoardSettingsRead) {
    // The fixture's constructor has already read and applied the file, so an empty list covers
    // both steps.
    EXPECT_EQ(board.problems, std::vector<std::string>{});
    EXPECT_EQ(maps.maxMapDimension, 200);
    ASSERT_TRUE(maps.defaultMapPiece);
    EXPECT_EQ(maps.defaultMapPiece->model, "default_tile");
    EXPECT_EQ(scene.open.models.deprecatedModels, std::vector<std::string>{"default_tile"});
    struct Case {
        const char* model;
        const char* tileClass;
    };
    for (const Case& c :
         {Case{"stone_floor", "MapPiece"}, Case{"rubble_floor", "MapPiece"}, Case{"stone_wall", "SmartWall"},
          Case{"brick_wall", "SmartWall"}, Case{"doorway", "Doorway"}, Case{"hedge", "SidedPiece"},
          Case{"ploughed_field", "Field"}, Case{"wheat_field", "FieldWithCrop"},
          Case{"stone_block", "SmartWall2"}, Case{"pit", "PitTile"}, Case{"road", "WorldMapPiece"}}) {
        // A missing template stops the test at once, since the lines below read through the
        // pointer.
        const ModelTemplate* tile = scene.open.models.GetTemplate(c.model);
        ASSERT_TRUE(tile) << c.model;
        EXPECT_EQ(tile->entityClass->name, c.tileClass) << c.model;
        EXPECT_TRUE(tile->sortOrder) << c.model;
    }
    EXPECT_EQ(scene.open.models.GetTemplate("rubble_floor")->obstructionType,
              ObstructionType::difficultTerrain);

    const MaterialManager& materials = *MaterialManager::instance;
    EXPECT_EQ(materials.backface->name, "Backface");
    // The chooser's textures are drawn in code; the plain materials that models wear stay plain.
    std::vector<std::string> featured;
    for (const engine::MaterialRef& material : materials.featuredTextures) {
        featured.push_back(material->name);
        EXPECT_TRUE(material->mainTexture && material->mainTexture->width > 0) << material->name;
    }
    EXPECT_EQ(featured, (std::vector<std::string>{"Boards", "Cobbles", "Weave", "Scales"}));
    EXPECT_FALSE(MaterialManager::instance->Get("Flagstone")->mainTexture);
    EXPECT_FALSE(MaterialManager::instance->Get("Unlit")->baseColor) << "an entry without colour has none";
}

TEST_F(TileCatalogueTest, TheMarkersWearThreeDifferentLooksAndTheirTuningFromTheBoardFile) {
    Indicator& selected = scene.env.scene.Create<Indicator>("selected");
    PlayManager& play = scene.open.play;
    // The selected marker is supplied by the test, and the board content is applied again so that
    // it gets its look as well.
    play.selectedIndicator = &selected;
    board.ApplyTo(play, scene.open.models);
    EXPECT_EQ(board.problems, std::vector<std::string>{});
    EXPECT_EQ(play.actionTakenSkipTurnLimit, 10);
    // Sets drop duplicates, so three entries at the end prove that no two markers share a mesh, a
    // material or a priority.
    std::set<std::string> meshes;
    std::set<std::string> materials;
    std::set<std::int32_t> priorities;
    for (const Indicator* marker : {play.selectedIndicator, play.activeIndicator, play.turnIndicator}) {
        const auto* filter = marker->GetComponentInChildren<engine::MeshFilter>(true);
        const auto* renderer = marker->GetComponentInChildren<engine::MeshRenderer>(true);
        ASSERT_TRUE(filter && filter->sharedMesh && renderer && !renderer->sharedMaterials.empty())
            << marker->Name();
        meshes.insert(filter->sharedMesh->name);
        materials.insert(renderer->sharedMaterials[0u]->name);
        priorities.insert(marker->priority);
        EXPECT_GT(marker->heightOffset, 0) << marker->Name();
        EXPECT_FALSE(marker->ActiveSelf()) << "a marker starts hidden: " << marker->Name();
    }
    EXPECT_EQ(meshes.size(), 3u);
    EXPECT_EQ(materials.size(), 3u);
    EXPECT_EQ(priorities.size(), 3u);

    // The two entries fail at different times. A height of -1 is outside 0 to 10, so Read rejects
    // the turn marker. The active marker is well formed, and its unknown model comes to light only
    // when ApplyTo has a catalogue to search.
    BoardContent bad =
        BoardContent::Read(R"({"turnMarker": {"model": "turn marker", "heightOffset": -1, "priority": 1},
                               "activeMarker": {"model": "no such marker", "heightOffset": 1, "priority": 1}})");
    EXPECT_EQ(bad.problems,
              std::vector<std::string>{"board.json: \"turnMarker\" is not a marker: \"model\" text, "
                                       "\"heightOffset\" from 0 to 10, \"priority\" from 0 to 100"});
    bad.ApplyTo(play, scene.open.models);
    // The list still holds the problem found by Read, so the new message is searched for and not
    // compared with the whole list.
    EXPECT_NE(
        std::ranges::find(bad.problems, "board.json: marker model no such marker is not in the catalogue"),
        bad.problems.end());
}

TEST_F(TileCatalogueTest, ABoardFileThatDoesNotReadIsReportedAndKeepsTheDefaults) {
    const BoardContent bad =
        BoardContent::Read(R"({"maxMapDimension": -3, "deprecatedModels": [1], "size": 2})");
    // The file asked for -3, which is outside 1 to 100000, so the default of 200 stays.
    EXPECT_EQ(bad.maxMapDimension, 200);
    EXPECT_EQ(bad.problems, (std::vector<std::string>{
                                "board.json: \"deprecatedModels\" is not a list of texts",
                                "board.json: \"maxMapDimension\" is not a whole number from 1 to 100000",
                                "board.json: unknown key \"size\""}));
    EXPECT_EQ(BoardContent::Read("[").problems, std::vector<std::string>{"board.json: not a JSON object"});
}

TEST_F(TileCatalogueTest, ThePeopleAreEntityTemplatesOfTheCatalogue) {
    const std::vector<const ModelTemplate*> shipped = board.People(scene.open.models);
    ASSERT_EQ(shipped.size(), 2u);
    EXPECT_EQ(shipped[0]->model, "villager");
    EXPECT_EQ(shipped[1]->model, "farmhand");
    EXPECT_EQ(board.problems, std::vector<std::string>{});

    // One name is unknown, one is good and one belongs to a tile. Read accepts all three because
    // they are texts; People then keeps only the farmhand and reports the other two, the tile
    // included, with the same message.
    BoardContent read = BoardContent::Read(R"({"people": ["ghost", "farmhand", "stone_floor"]})");
    const std::vector<const ModelTemplate*> people = read.People(scene.open.models);
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0]->model, "farmhand");
    EXPECT_EQ(read.problems, (std::vector<std::string>{
                                 "board.json: \"people\" ghost is not an entity of the catalogue",
                                 "board.json: \"people\" stone_floor is not an entity of the catalogue"}));
    // Here the value is not a list at all, so Read reports it without needing the catalogue.
    EXPECT_EQ(BoardContent::Read(R"({"people": "villager"})").problems,
              std::vector<std::string>{"board.json: \"people\" is not a list of texts"});
}

TEST_F(TileCatalogueTest, ARoomOfFloorWallsAndADoorwayTakesItsShapesAndSurvivesASave) {
    testing::DrawRoom(maps);
    EXPECT_EQ(Mesh(6, 4), "lMesh");
    EXPECT_EQ(Angle(6, 4), 180) << "the corner joins west and south";
    EXPECT_EQ(Mesh(4, 4), "iMesh");
    EXPECT_EQ(Angle(4, 4), 90) << "a wall along y runs east to west";
    EXPECT_EQ(Angle(6, 2), 0) << "a wall along x runs north to south";
    // The doorway stands next to this wall, at (2, 4). If it did not count as a wall, this square
    // would not be joined on both sides.
    EXPECT_EQ(Mesh(1, 4), "iMesh") << "the doorway counts as wall";
    EXPECT_EQ(Mesh(2, 4), "thin");
    EXPECT_EQ(Angle(2, 4), 90) << "turned across the walls on its sides";
    // The bounds start at (0, 0) and are 7 wide and 5 high, so the last column is 6 and the last
    // row 4, which is the corner checked above.
    EXPECT_EQ(maps.GetBounds(), (engine::RectInt{0, 0, 7, 5}));

    const std::vector<std::string> palette = maps.GetPalette();
    // The saved text is fed straight back as an edit. The palette must keep its order, and the
    // corner must work out its shape again from its neighbours.
    maps.ProcessEditMap(*maps.SaveChange());
    EXPECT_EQ(maps.GetPalette(), palette);
    EXPECT_EQ(Mesh(6, 4), "lMesh");
    EXPECT_TRUE(maps.HasTiles());
}

TEST_F(TileCatalogueTest, RoadsTurnByTheirRulesInTheFourTurns) {
    for (int y = 0; y <= 2; ++y) {
        // Every road is written with angle 0, so the angles found below come from the aligner and
        // not from the text.
        maps.Set({0, y}, "road:0:");
    }
    EXPECT_EQ(Mesh(0, 1), "road_straight");
    EXPECT_EQ(Angle(0, 1), 90) << "as written";
    EXPECT_EQ(Mesh(0, 0), "road_end");
    EXPECT_EQ(Angle(0, 0), 270) << "turned half";
    // Only the new square is set, yet the tile beside it turns from a straight into a tee: laying
    // a tile realigns its neighbours.
    maps.Set({1, 1}, "road:0:");
    EXPECT_EQ(Mesh(0, 1), "road_tee");
    EXPECT_EQ(Angle(0, 1), 180) << "turned a quarter clockwise";
    // This second row lies far from the first, so the two do not touch. It runs along x where the
    // other ran along y, and its middle piece stands at 0 instead of 90.
    maps.Set({10, 0}, "road:0:");
    maps.Set({11, 0}, "road:0:");
    maps.Set({12, 0}, "road:0:");
    EXPECT_EQ(Mesh(11, 0), "road_straight");
    EXPECT_EQ(Angle(11, 0), 0) << "turned a quarter counter-clockwise";
    // If any tile counted as a neighbour, this floor would make the road below it a tee.
    maps.Set({11, 1}, "stone_floor:0:");
    EXPECT_EQ(Mesh(11, 0), "road_straight") << "only roads count for an exact aligner";
}

TEST_F(TileCatalogueTest, APitShowsItsFacesByWhatLiesBeside) {
    maps.Set({0, 0}, "pit:0:");
    maps.Set({-1, 0}, "pit:0:");
    maps.Set({0, 1}, "stone_floor:0:");
    std::vector<std::string> shown;
    // Names are gathered in the order of the renderers, so the comparison fixes that order as well
    // as which faces are enabled.
    for (const engine::Renderer* face : maps.Get(Square{0, 0})->renderers) {
        if (face->enabled) {
            shown.push_back(face->Object().Name());
        }
    }
    // The pit beside it on the left (f), the floor above (r); the other sides are the grid's edge.
    EXPECT_EQ(shown, (std::vector<std::string>{"floor", "lT", "bT", "lB", "rB", "bB"}));
}

} // namespace
} // namespace talemoot
