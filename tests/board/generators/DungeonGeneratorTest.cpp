/*
 * Runs the dungeon generator and checks its rooms, hallways, doors, sconces and options. Whole
 * runs go through scene.Generate with fixed seeds and are judged by limits that hold for each
 * layout, while single steps are called directly with scripted draws and compared square by
 * square. Results are read from the generator's rooms and entities and from the pieces on the
 * current map.
 */
#include "board/generators/DungeonGenerator.h"

#include "board/LightSource.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "rules/Entity.h"
#include "support/GeneratorScene.h"
#include "support/ScriptedRandom.h"
#include "util/RandomSource.h"
#include "util/RectIntExtensions.h"
#include "util/Units.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::GeneratorScene;

class DungeonGeneratorTest : public ::testing::Test {
protected:
    // Some tests call GenerateHallway or PlaceSconce without a Generate call, so the map is
    // prepared here for them.
    DungeonGeneratorTest() { scene.scene.maps.PrepForGeneration(); }

    // Looks only at the rooms of the latest run, as the list starts over with each Generate.
    bool InARoom(engine::Vector2Int square) const {
        return std::ranges::any_of(dungeon.rooms,
                                   [square](const engine::RectInt& room) { return room.Contains(square); });
    }

    GeneratorScene scene;
    // Made from scene, so it must stay declared below it.
    DungeonGenerator& dungeon = scene.Dressed<DungeonGenerator>();
};

TEST_F(DungeonGeneratorTest, EmptyOptionsGiveFourToEightSeparateRoomsJoinedByOneSquareHallwaysInDarkness) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        ASSERT_EQ(scene.Generate(dungeon, {}, seed), std::nullopt) << seed;
        EXPECT_EQ(dungeon.minHallwayLength, 1);
        EXPECT_EQ(dungeon.maxHallwayLength, 1);
        ASSERT_GE(dungeon.rooms.size(), 4u) << seed;
        ASSERT_LE(dungeon.rooms.size(), 8u) << seed;
        EXPECT_EQ(dungeon.rooms.front().Position(), engine::Vector2Int(0, 0));
        for (std::size_t a = 0; a < dungeon.rooms.size(); ++a) {
            const engine::RectInt& room = dungeon.rooms[a];
            EXPECT_TRUE(room.width >= 3 && room.width <= 6 && room.height >= 3 && room.height <= 6) << seed;
            // Starting at a + 1 compares each pair once and never a room with itself.
            for (std::size_t b = a + 1; b < dungeon.rooms.size(); ++b) {
                // The first room is widened by one square before the comparison, so two rooms that
                // merely touch count as overlapping.
                EXPECT_FALSE(
                    RectIntExtensions::Overlaps(RectIntExtensions::SpacesInRange(room, 1), dungeon.rooms[b]))
                    << seed << ": rooms " << a << " and " << b << " touch";
            }
        }
        // Every floored square outside the rooms is a hallway of one square between two rooms.
        for (MapPiece* piece : scene.scene.maps.CurrentPieces()) {
            const engine::Vector2Int square = piece->PositionInt();
            EXPECT_EQ(piece->TileText(), dungeon.mapPieceString);
            if (!InARoom(square)) {
                // This works only because both hallway lengths are 1: the single square then has a
                // room on two opposite sides. In a longer hallway, a square could have another
                // hallway square beside it.
                const bool acrossY = InARoom(square + Units::up) && InARoom(square + Units::down);
                const bool acrossX = InARoom(square + Units::left) && InARoom(square + Units::right);
                EXPECT_TRUE(acrossX || acrossY)
                    << seed << ": hallway square " << square.x << ", " << square.y;
            }
        }
        EXPECT_EQ(scene.scene.maps.VisibleMap()->lighting.ToString(), "darkness,10,False");
    }
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(scene.scene.env.Reports().empty()) << scene.scene.env.Reports().front();
}

TEST_F(DungeonGeneratorTest, TheHallwayColumnHalvesTowardZeroAndADoorOnTheFirstSquareIsTurnedAlongX) {
    dungeon.mapPieceString = "stone_floor:0:";
    // The rooms share the columns from -4 up to, but not including, -1. The two bounds add up to
    // -5, and half of that cut toward zero is -2, where rounding down would give -3. Row 4 is the
    // only one between them, so one tile is laid.
    const engine::RectInt low{-5, 0, 4, 4};
    const engine::RectInt high{-4, 5, 4, 4};
    {
        testing::ScriptedRandom random;
        // One draw decides on the door: 0.9 gives none, and 0.1 further down gives one.
        random.QueueFloats({0.9f});
        dungeon.GenerateHallway(low, high);
    }
    ASSERT_EQ(scene.scene.maps.CurrentPieces().size(), 1u);
    EXPECT_TRUE(scene.scene.maps.Get(Square(-2, 4)));
    EXPECT_TRUE(dungeon.entities.empty());

    // Rooms side by side: the hallway runs along x on the middle row, a door on its first square.
    const engine::RectInt left{0, 0, 3, 4};
    // The left room ends before column 3 and this one starts at 5, so the hallway fills columns 3
    // and 4. The shared rows run from 1 up to 4, and (1 + 4) / 2 gives row 2.
    const engine::RectInt right{5, 1, 3, 4};
    {
        testing::ScriptedRandom random;
        random.QueueFloats({0.1f});
        dungeon.GenerateHallway(left, right);
    }
    EXPECT_TRUE(scene.scene.maps.Get(Square(3, 2)));
    EXPECT_TRUE(scene.scene.maps.Get(Square(4, 2)));
    ASSERT_EQ(dungeon.entities.size(), 1u);
    EXPECT_EQ(dungeon.entities[0]->model, "wooden_door");
    EXPECT_EQ(dungeon.entities[0]->PositionInt(), engine::Vector2Int(3, 2));
    EXPECT_EQ(dungeon.entities[0]->Angle(), 90);

    // The second hallway between the same rooms meets a tile on its first square and adds nothing.
    {
        // Nothing is queued, as this call is expected to stop before it draws for a door.
        testing::ScriptedRandom random;
        dungeon.GenerateHallway(right, left);
    }
    // One tile from the first hallway and two from the second.
    EXPECT_EQ(scene.scene.maps.CurrentPieces().size(), 3u);
}

TEST_F(DungeonGeneratorTest, RoomsAreJoinedWhenTheyShareColumnsOrRowsAndLieCloseEnough) {
    dungeon.maxHallwayLength = 1;
    const engine::RectInt room{0, 0, 3, 3};
    struct Case {
        const char* label;
        engine::RectInt other;
        bool joined;
    };
    // The room covers 0 to 2 both ways. A room starting at row 4 leaves one row between, which the
    // limit of 1 allows; starting at row 5 leaves two. The room on the left shares only row 0, and
    // that is enough. The diagonal one shares no row or column.
    const Case cases[] = {
        {"itself", room, false},
        {"overlapping", {2, 2, 3, 3}, false},
        {"one row above", {1, 4, 3, 3}, true},
        {"two rows above", {1, 5, 3, 3}, false},
        {"one column left", {-4, -2, 3, 3}, true},
        {"diagonal", {4, 4, 3, 3}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dungeon.CanHallway(room, c.other), c.joined) << c.label;
    }
}

TEST_F(DungeonGeneratorTest, ASconceFacesTheFirstSideWithoutATileRightThenBelowThenLeft) {
    struct Case {
        const char* label;
        std::vector<engine::Vector2Int> neighbours;
        int32_t angle;
    };
    // Read from a fresh sconce, so the cases hold whatever angle the template starts with. A
    // sconce whose right side is open keeps that angle.
    const int32_t placedAngle = scene.Template("sconce")->Make(scene.scene.env.scene).Angle();
    const Case cases[] = {
        {"nothing right", {Units::down, Units::left, Units::up}, placedAngle},
        {"nothing right, below or left", {}, placedAngle},
        {"nothing below", {Units::right, Units::left, Units::up}, 90},
        {"nothing left", {Units::right, Units::down, Units::up}, 180},
        {"only up empty", {Units::right, Units::down, Units::left}, 270},
    };
    int32_t x = 0;
    for (const Case& c : cases) {
        const engine::Vector2Int square{x, 0};
        // Ten squares apart, so the tiles of one case are not neighbours of the next.
        x += 10;
        scene.scene.maps.Set(Square(square), "stone_floor:0:");
        for (const engine::Vector2Int step : c.neighbours) {
            scene.scene.maps.Set(Square(square + step), "stone_floor:0:");
        }
        testing::ScriptedRandom random;
        random.QueueFloats({0.2f});
        dungeon.PlaceSconce(square);
        Entity* sconce = dungeon.entities.back();
        EXPECT_EQ(sconce->Angle(), c.angle) << c.label;
        EXPECT_EQ(sconce->PositionInt(), square) << c.label;
        LightSource* light = SaveableBehaviour::PartOf<LightSource>(*sconce);
        ASSERT_TRUE(light);
        EXPECT_TRUE(light->on) << "a draw below one half lights it";
        EXPECT_FALSE(dungeon.ValidSconcePlace(square)) << "a sconce stands there now";
    }
}

TEST_F(DungeonGeneratorTest, ARoomThatFindsNoPlaceEndsTheGenerationWithItsFailure) {
    // With both limits at 110 every room is that large. The first still gets its place, but the
    // second finds none.
    dungeon.minRoomSize = dungeon.maxRoomSize = 110;
    // Generate returns a message on failure and an empty optional on success.
    EXPECT_EQ(scene.Generate(dungeon, {}, 7), "Couldn't find place for room");
    EXPECT_EQ(dungeon.rooms.size(), 1u);
    EXPECT_TRUE(dungeon.entities.empty());
}

TEST_F(DungeonGeneratorTest, SizeAndHallwayOptionsChooseRoomCountsAndHallwayLengths) {
    ASSERT_EQ(scene.Generate(dungeon, {{"Size", "large"}, {"Hallway Length", "long"}}, 3), std::nullopt);
    EXPECT_GE(dungeon.rooms.size(), 12u);
    EXPECT_LE(dungeon.rooms.size(), 20u);
    EXPECT_EQ(dungeon.minHallwayLength, 4);
    EXPECT_EQ(dungeon.maxHallwayLength, 10);
    // Runs on the same generator as the large dungeon. The two ranges do not meet, so rooms kept
    // from the first run would break the upper limit of 11.
    ASSERT_EQ(scene.Generate(dungeon, {{"Size", "medium"}}, 4), std::nullopt);
    EXPECT_GE(dungeon.rooms.size(), 9u);
    EXPECT_LE(dungeon.rooms.size(), 11u);
}

} // namespace
} // namespace talemoot
