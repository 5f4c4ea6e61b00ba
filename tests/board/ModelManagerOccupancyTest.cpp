/*
 * Checks how the model manager keeps a grid of the tiles and things covering each square, and how
 * free places are sought on it. The fixture shows map 0, floors a 10 x 10 room and places things
 * by record. MapUpdated() marks the grid stale and GetMapSquare() or RefreshMap() builds it again,
 * while GetMapSquareRaw() and IsSpotFree() read whatever was built last, so the order of these
 * calls decides what a test sees. The searches are checked against squares worked out by hand and,
 * at the end, against a scan of the whole room.
 */
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "support/TestCreature.h"
#include "support/TileScene.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using engine::Vector2Int;
using Spots = std::vector<std::pair<Entity*, Vector2Int>>;

// A shown map floored from (0, 0) to (9, 9), with things placed by record.
class ModelManagerOccupancyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The map is asked for first and one frame is run before the floor is laid, so the tiles
        // go onto map 0.
        scene.maps.DelayedLoad("0", true);
        scene.Frames(1);
        Floor({0, 0}, {10, 10});
    }
    void Floor(Vector2Int from, Vector2Int size) {
        for (int32_t x = from.x; x < from.x + size.x; ++x) {
            for (int32_t y = from.y; y < from.y + size.y; ++y) {
                scene.maps.SetBasic({x, y}, "floor", true);
            }
        }
    }
    Entity& Place(const std::string& id, Vector2Int square, ObstructionType type = ObstructionType::obstruct,
                  Vector2Int size = {1, 1}) {
        // The thing is made as a plain chest; its obstruction and size are written straight into
        // the entity afterwards. The grid must therefore be marked stale and rebuilt last, or it
        // would still hold the chest's own footprint.
        ChangeData record = testing::LogScene::Place(id, "chest");
        record.Set("position", square);
        models.ProcessPlace(record);
        Entity& entity = *models.GetEntity(id);
        entity.obstructionType = type;
        entity.sizeVector = size;
        models.MapUpdated();
        models.RefreshMap();
        return entity;
    }

    testing::TileScene scene;
    // Bound to the manager inside scene, so scene has to stay declared above it.
    ModelManager& models = scene.open.models;
};

TEST_F(ModelManagerOccupancyTest, TheGridHoldsTilesAndTopLevelThingsOfTheShownMapByFootprint) {
    // Two wide and one high from (2, 2), the table covers (2, 2) and (3, 2).
    Entity& table = Place("table", {2, 2}, ObstructionType::obstruct, {2, 1});
    ChangeData inside = testing::LogScene::Place("coin", "chest");
    inside.Set("parent_id", "table");
    models.ProcessPlace(inside);
    // The thing is first put on the shown map and then given another map's id by hand, which is
    // why the grid is marked stale once more.
    Entity& elsewhere = Place("far", {5, 5});
    elsewhere.mapId = "7";
    models.MapUpdated();

    const auto on = [&](Vector2Int square) {
        std::vector<std::string> names;
        // The names keep the order of the square's list, so the comparisons below also prove that
        // the tile comes before the things.
        for (GenericEntity* thing : models.GetMapSquare(square)) {
            names.push_back(dynamic_cast<MapPiece*>(thing) ? "tile" : static_cast<Entity*>(thing)->id);
        }
        return names;
    };
    EXPECT_EQ(on({2, 2}), (std::vector<std::string>{"tile", "table"}));
    EXPECT_EQ(on({3, 2}), (std::vector<std::string>{"tile", "table"}));
    EXPECT_EQ(on({5, 5}), std::vector<std::string>{"tile"}) << "another map's thing is not on the grid";
    EXPECT_TRUE(on({20, 20}).empty());
    EXPECT_EQ(models.OtherEntityAt({3, 2}, nullptr), &table);
    // The second argument is the entity to leave out: with the table itself passed over, nothing
    // else is found on its square.
    EXPECT_EQ(models.OtherEntityAt({3, 2}, &table), nullptr);

    // Read as last built until something asks for a rebuild.
    table.SetPositionInt({6, 6});
    models.MapUpdated();
    // The table has gone to (6, 6), yet the raw read still counts tile and table, and IsSpotFree()
    // still refuses. GetMapSquare() then rebuilds, leaving the tile alone, and the same question
    // to IsSpotFree() gets the new answer.
    EXPECT_EQ(models.GetMapSquareRaw({2, 2}).size(), 2u);
    EXPECT_FALSE(models.IsSpotFree({2, 2}, {1, 1}));
    EXPECT_EQ(models.GetMapSquare({2, 2}).size(), 1u);
    EXPECT_TRUE(models.IsSpotFree({2, 2}, {1, 1}));
    EXPECT_FALSE(models.MapStale());
}

TEST_F(ModelManagerOccupancyTest, ARebuildAfterThingsMovedKeepsTheTilesAndPutsEachThingOnItsNewSquares) {
    Entity& a = Place("a", {2, 2});
    Entity& b = Place("b", {2, 2});
    Entity& off = Place("off", {12, 12});
    const auto on = [&](Vector2Int square) {
        std::vector<std::string> names;
        for (GenericEntity* thing : models.GetMapSquare(square)) {
            names.push_back(dynamic_cast<MapPiece*>(thing) ? "tile" : static_cast<Entity*>(thing)->id);
        }
        return names;
    };
    const auto squaresHeld = [&] {
        std::size_t held = 0;
        for (const auto& [square, occupants] : models.EntitiesMap()) {
            // Empty lists are not counted, so the total does not depend on whether a vacated
            // square keeps an entry.
            held += occupants.empty() ? 0u : 1u;
        }
        return held;
    };
    EXPECT_EQ(on({2, 2}), (std::vector<std::string>{"tile", "a", "b"}));
    // 100 floor squares plus (12, 12), which lies off the floor and holds only a thing.
    EXPECT_EQ(squaresHeld(), 101u);
    // Looking at empty and off-map squares leaves the grid as it was.
    const std::size_t entries = models.EntitiesMap().size();
    for (const Vector2Int square : {Vector2Int{-5, -5}, Vector2Int{500, 3}, Vector2Int{40, 40}}) {
        EXPECT_TRUE(models.GetMapSquareRaw(square).empty());
    }
    EXPECT_EQ(models.EntitiesMap().size(), entries);
    const std::uint64_t tiles = models.TilesRevision();

    // b is moved before a on purpose: if the order of moving counted, b would be listed first on
    // (3, 3).
    b.SetPositionInt({3, 3});
    a.SetPositionInt({3, 3});
    off.SetPositionInt({13, 12});
    models.MapUpdated();
    EXPECT_EQ(on({2, 2}), std::vector<std::string>{"tile"});
    EXPECT_EQ(on({3, 3}), (std::vector<std::string>{"tile", "a", "b"}))
        << "registry order, as before the move";
    EXPECT_TRUE(on({12, 12}).empty());
    EXPECT_EQ(on({13, 12}), std::vector<std::string>{"off"});
    EXPECT_EQ(squaresHeld(), 101u) << "the square the thing left off the floor is gone";
    EXPECT_EQ(models.TilesRevision(), tiles) << "the tiles were kept";
    // Three things of one square each give three placements.
    EXPECT_EQ(models.EntityPlacements().size(), 3u);

    // A new tile takes the tiles again; the things stay where they are.
    scene.maps.SetBasic({12, 12}, "floor", true);
    models.MapUpdated();
    EXPECT_EQ(on({12, 12}), std::vector<std::string>{"tile"});
    EXPECT_EQ(on({3, 3}), (std::vector<std::string>{"tile", "a", "b"}));
    // The revision changes only now that a tile was added; the 101 tiles and the thing on (13, 12)
    // make 102 held squares.
    EXPECT_NE(models.TilesRevision(), tiles);
    EXPECT_EQ(models.TilePlacements().size(), 101u);
    EXPECT_EQ(squaresHeld(), 102u);

    // A footprint that grows changes how many squares the things cover: all are put on again.
    a.sizeVector = {2, 1};
    // The size was written directly, and a is set to the square it already has. It now covers (3,
    // 3) and (4, 3), so the placements are 2 + 1 + 1 = 4.
    a.SetPositionInt({3, 3});
    off.SetPositionInt({14, 14});
    models.MapUpdated();
    EXPECT_EQ(on({3, 3}), (std::vector<std::string>{"tile", "a", "b"}));
    EXPECT_EQ(on({4, 3}), (std::vector<std::string>{"tile", "a"}));
    EXPECT_TRUE(on({13, 12}).empty());
    EXPECT_EQ(on({14, 14}), std::vector<std::string>{"off"});
    EXPECT_EQ(squaresHeld(), 102u);
    EXPECT_EQ(models.EntityPlacements().size(), 4u);
}

TEST_F(ModelManagerOccupancyTest, WhatBlocksASpotDependsOnItsObstructionAndOnWhoAsks) {
    struct Case {
        ObstructionType type;
        bool freeForOthers;
    };
    for (const Case& each :
         {Case{ObstructionType::never, true}, Case{ObstructionType::difficultTerrain, true},
          Case{ObstructionType::character, false}, Case{ObstructionType::obstruct, false}}) {
        Entity& thing = Place("thing", {4, 4}, each.type);
        const int type = static_cast<int>(each.type);
        EXPECT_EQ(models.IsSpotFree({4, 4}, {1, 1}), each.freeForOthers) << type;
        // Two by two from (3, 3) reaches (4, 4), so a thing at the far corner of the area counts
        // like one at its origin.
        EXPECT_EQ(models.IsSpotFree({3, 3}, {2, 2}), each.freeForOthers) << type;
        EXPECT_TRUE(models.IsSpotFree({4, 4}, {1, 1}, &thing)) << type;
        // The last argument asks for a square with no other thing at all; even a thing that never
        // obstructs blocks then, unless it is the one asking.
        EXPECT_FALSE(models.IsSpotFree({4, 4}, {1, 1}, nullptr, nullptr, true)) << type << " completely free";
        EXPECT_TRUE(models.IsSpotFree({4, 4}, {1, 1}, &thing, nullptr, true)) << type;
        // The next round places the same id again, so this one is removed and the grid rebuilt
        // first.
        models.DeleteEntity("thing");
        models.RefreshMap();
    }
    const ModelManager::SquareSet excluded{{1, 1}};
    // Nothing stands on these four squares; the answer is no just because (1, 1) is among the
    // excluded ones.
    EXPECT_FALSE(models.IsSpotFree({0, 0}, {2, 2}, nullptr, &excluded));
    EXPECT_TRUE(models.IsSpotFree({9, 9}, {0, 5})) << "no width is always free";
    EXPECT_FALSE(models.IsSpotFree({9, 9}, {2, 1})) << "(10, 9) has no tile";
}

TEST_F(ModelManagerOccupancyTest, AFreeSpotIsSoughtRingByRingSmallerXFirstThenSmallerY) {
    Place("a", {5, 5});
    EXPECT_EQ(models.FreeSpotNear({5, 5}, {1, 1}, 0), std::nullopt) << "distance 0 tries only the square";
    EXPECT_EQ(models.FreeSpotNear({4, 4}, {1, 1}, 0), Vector2Int(4, 4));
    // Ring 1 around (5, 5) starts at its smallest x and y, which is (4, 4).
    EXPECT_EQ(models.FreeSpotNear({5, 5}, {1, 1}, 1), Vector2Int(4, 4));
    // (4, 4) and (4, 5) would cover (5, 5).
    EXPECT_EQ(models.FreeSpotNear({5, 5}, {2, 2}, -1), Vector2Int(4, 6));
    // (9, 9) holds a tile, but a 2 x 2 there would stand off the floor.
    EXPECT_EQ(models.FreeSpotNear({9, 9}, {2, 2}, 0), std::nullopt);
    // A distance of -1 sets no limit, and (8, 8) is the first place whose two by two still ends on
    // (9, 9). The -2 below finds nothing.
    EXPECT_EQ(models.FreeSpotNear({9, 9}, {2, 2}, -1), Vector2Int(8, 8));
    EXPECT_EQ(models.FreeSpotNear({5, 5}, {1, 1}, -2), std::nullopt);
    // Far from the tiles, or at the ends of the int range, the search still ends.
    EXPECT_EQ(models.FreeSpotNear({-50, 3}, {1, 1}, 49), std::nullopt);
    // From x = -50 the floor begins 50 squares away, so 49 falls one short and 60 is enough.
    EXPECT_EQ(models.FreeSpotNear({-50, 3}, {1, 1}, 60), Vector2Int(0, 0));
    // The nearest column is x = 9, at 2147483638 squares, just inside the limit. With y at
    // INT32_MIN the distance to row 0 is one more than an int32_t can hold.
    EXPECT_EQ(models.FreeSpotNear({INT32_MAX, 0}, {1, 1}, INT32_MAX), Vector2Int(9, 0));
    EXPECT_EQ(models.FreeSpotNear({INT32_MAX, INT32_MIN}, {1, 1}, INT32_MAX), std::nullopt)
        << "(9, 0) lies 2^31 squares away";
    EXPECT_EQ(models.FreeSpotNear({INT32_MAX, INT32_MAX}, {3, 3}, 100), std::nullopt);
    // A square without a tile is never free, however empty.
    scene.maps.ClearMap();
    models.MapUpdated();
    models.RefreshMap();
    EXPECT_EQ(models.FreeSpotNear({5, 5}, {1, 1}, -1), std::nullopt);
}

TEST_F(ModelManagerOccupancyTest, AGroupGetsASquareEachNearTheSpotOrNothingAtAll) {
    std::vector<Entity*> party;
    for (const char* id : {"p1", "p2", "p3"}) {
        // The size is read before the push, so the three stand on (0, 9), (0, 8) and (0, 7), away
        // from the squares they are sent to.
        party.push_back(&Place(id, {0, 9 - static_cast<int32_t>(party.size())}));
    }
    const auto spots = models.FindFreeSpots(party, {5, 5});
    ASSERT_TRUE(spots.has_value());
    // Squares given to earlier members count as taken: p2 gets the first square of ring 1 and p3
    // the one after it.
    EXPECT_EQ(*spots, (Spots{{party[0], {5, 5}}, {party[1], {4, 4}}, {party[2], {4, 5}}}));

    // A member too large for any free place leaves the whole group without places.
    party[1]->sizeVector = {11, 11};
    EXPECT_EQ(models.FindFreeSpots(party, {5, 5}), std::nullopt);
}

TEST_F(ModelManagerOccupancyTest, TheRingSearchFindsWhatAScanOfEverySquareFinds) {
    // Things on about a third of the room, and holes in its floor.
    std::mt19937 random(7);
    for (int i = 0; i < 35; ++i) {
        const Vector2Int at{static_cast<int32_t>(random() % 10), static_cast<int32_t>(random() % 10)};
        // The fixed seed gives the same draws on each run. A square drawn twice is skipped through
        // its id, so fewer than 35 things may stand there.
        if (!models.GetEntity("t" + std::to_string(at.x) + "-" + std::to_string(at.y))) {
            Place("t" + std::to_string(at.x) + "-" + std::to_string(at.y), at);
        }
    }
    scene.maps.SetBasic({7, 2}, std::nullopt, true);
    scene.maps.SetBasic({2, 7}, std::nullopt, true);
    models.MapUpdated();
    models.RefreshMap();
    // The nearest by rings, then smaller x, then smaller y, among every square of a wide box.
    const auto scan = [&](Vector2Int near, Vector2Int size, int32_t maxDistance) {
        std::optional<Vector2Int> best;
        int32_t bestDistance = INT32_MAX;
        for (int32_t x = -5; x < 15; ++x) {
            for (int32_t y = -5; y < 15; ++y) {
                const int32_t d = std::max(std::abs(x - near.x), std::abs(y - near.y));
                // With x and y rising and a strict comparison, the first square found at a
                // distance wins, which is the smaller x and then the smaller y.
                if (d <= maxDistance && d < bestDistance && models.IsSpotFree({x, y}, size)) {
                    best = Vector2Int{x, y};
                    bestDistance = d;
                }
            }
        }
        return best;
    };
    for (const Vector2Int size : {Vector2Int{1, 1}, Vector2Int{2, 2}, Vector2Int{3, 3}, Vector2Int{2, 1}}) {
        for (int32_t x = -2; x < 12; x += 3) {
            for (int32_t y = -1; y < 12; y += 2) {
                // Starts lie on and off the floor. Distance 1 from (-2, -1) reaches no tile, while
                // 20 covers the whole room from each start, as the farthest floor square is 11
                // away.
                for (const int32_t distance : {1, 3, 20}) {
                    EXPECT_EQ(models.FreeSpotNear({x, y}, size, distance), scan({x, y}, size, distance))
                        << x << "," << y << " size " << size.x << " within " << distance;
                }
            }
        }
    }
}

} // namespace
} // namespace talemoot
