/*
 * Lays out a dungeon in three passes whose order matters. Rooms come first, each walking out from
 * the origin until it finds free space; hallways then join rooms that face each other closely
 * enough; sconces come last, when it is settled which floor edges border on nothing. The passes
 * share the rooms list, the hallway lengths and the floor tile's text, which GenerateMap sets
 * before the first room. Rectangles leave out their max edges throughout, so a room's xMax is the
 * first column beyond it.
 */
#include "board/generators/DungeonGenerator.h"

#include "board/LightSource.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "rules/Entity.h"
#include "util/NumberText.h"
#include "util/Rand.h"
#include "util/RectIntExtensions.h"
#include "util/Units.h"

#include <algorithm>
#include <cstdlib>

namespace talemoot {
namespace {

constexpr int32_t roomTries = 101;
constexpr int32_t sconceTries = 101;

std::string RectText(const engine::RectInt& rect) {
    return SquareText(rect.Position()) + " size " + SquareText(rect.Size());
}

} // namespace

const std::vector<MapGenerator::Option>& DungeonGenerator::Options() const {
    static const std::vector<Option> options{
        {"Size", {"small", "medium", "large"}},
        {"Hallway Length", {"short", "long"}},
    };
    return options;
}

MapGenerator::Failure DungeonGenerator::GenerateMap(const Choices& options) {
    rooms.clear();
    // The lighting of the visible map is replaced as a whole, before the floor tile is checked, so
    // it changes even when generation then fails.
    if (MapManager::instance && MapManager::instance->VisibleMap()) {
        MapManager::instance->VisibleMap()->lighting = LightingSettings{.lightLevel = LightLevel::darkness};
    }
    if (!mapPiece) {
        return "no floor tile for the dungeon";
    }
    mapPieceString = TileText(*mapPiece);
    const std::string_view size = Choice(options, "Size");
    // The upper end of Rand::R is left out for whole numbers: medium gives 9 to 11 rooms, large 12
    // to 20, and any other choice 4 to 8.
    const int32_t numRooms = size == "medium"  ? Rand::R(9, 12)
                             : size == "large" ? Rand::R(12, 21)
                                               : Rand::R(4, 9);
    const bool longHallways = Choice(options, "Hallway Length") == "long";
    // These replace the members' initial values. They set both the stride of a room's walk and,
    // through the maximum, how wide a gap CanHallway accepts, so they must be known before rooms
    // are placed.
    minHallwayLength = longHallways ? 4 : 1;
    maxHallwayLength = longHallways ? 10 : 1;
    for (int32_t i = 0; i < numRooms; ++i) {
        // One room without a place ends the whole generation; the floors laid so far are not taken
        // back here.
        if (Failure failure = GenerateRoom()) {
            return failure;
        }
    }
    for (const engine::RectInt& room : std::vector<engine::RectInt>(rooms)) {
        GenerateHallways(room);
    }
    PlaceSconces();
    return std::nullopt;
}

MapGenerator::Failure DungeonGenerator::GenerateRoom() {
    const int32_t width = Rand::R(minRoomSize, maxRoomSize + 1);
    const int32_t height = Rand::R(minRoomSize, maxRoomSize + 1);
    const std::optional<engine::RectInt> room = FindPlaceForRoom({width, height});
    if (!room) {
        return "Couldn't find place for room";
    }
    rooms.push_back(*room);
    for (int32_t x = room->xMin(); x < room->xMax(); ++x) {
        for (int32_t y = room->yMin(); y < room->yMax(); ++y) {
            Floor({x, y});
        }
    }
    Diagnostic("Generated room: " + RectText(*room));
    return std::nullopt;
}

std::optional<engine::RectInt> DungeonGenerator::FindPlaceForRoom(engine::Vector2Int size) const {
    engine::RectInt rect{0, 0, size.x, size.y};
    // The two directions are drawn once per room, so its walk heads into one quadrant and does not
    // double back. With 1 and -1 and strides of 1 it may go from (0, 0) to (1, 0) to (1, -1). The
    // first room fits at the origin at once, as there is nothing to avoid.
    const int32_t horizontal = Rand::B() ? -1 : 1;
    const int32_t vertical = Rand::B() ? 1 : -1;
    for (int32_t tries = 0; tries < roomTries; ++tries) {
        if (SpaceClearForRoom(rect)) {
            return rect;
        }
        const bool alongX = Rand::B();
        const int32_t distance = Rand::R(minHallwayLength, maxHallwayLength + 1);
        (alongX ? rect.x : rect.y) += distance * (alongX ? horizontal : vertical);
    }
    return std::nullopt;
}

bool DungeonGenerator::SpaceClearForRoom(const engine::RectInt& rect) const {
    // Growing the rectangle by one square keeps rooms apart. Beside a room over x 0 to 3, a new
    // one at x 3 would reach back to 2 and be refused, while one at x 4 leaves column 3 free.
    const engine::RectInt grown = RectIntExtensions::SpacesInRange(rect, 1);
    return std::ranges::none_of(
        rooms, [&](const engine::RectInt& room) { return RectIntExtensions::Overlaps(room, grown); });
}

void DungeonGenerator::GenerateHallways(const engine::RectInt& room) {
    const int32_t wanted = Rand::R(1, 3);
    int32_t made = 0;
    for (const engine::RectInt& other : rooms) {
        if (made == wanted) {
            break;
        }
        // The rooms are tried in the order they were placed, not by distance. The room itself is
        // in the list too, and CanHallway rejects it because it overlaps itself.
        if (CanHallway(room, other)) {
            GenerateHallway(room, other);
            ++made;
        }
    }
    if (made < wanted) {
        Diagnostic("Couldn't generate enough hallways for room: " + SquareText(room.Position()));
    }
}

bool DungeonGenerator::CanHallway(const engine::RectInt& r1, const engine::RectInt& r2) const {
    if (RectIntExtensions::Overlaps(r1, r2)) {
        return false;
    }
    // The smaller of the two edge distances is the gap between facing sides. For rooms over y 0 to
    // 3 and 5 to 9 they are 9 and 2, so the gap is 2: too wide for short hallways, whose maximum
    // is 1.
    const auto gap = [this](int32_t max2, int32_t min1, int32_t max1, int32_t min2) {
        return std::min(std::abs(max2 - min1), std::abs(max1 - min2)) <= maxHallwayLength;
    };
    // A straight hallway needs a shared column or row. Rooms that lie diagonally to each other
    // share neither and fall through to false.
    if (r1.xMin() < r2.xMax() && r2.xMin() < r1.xMax()) {
        return gap(r2.yMax(), r1.yMin(), r1.yMax(), r2.yMin());
    }
    if (r1.yMin() < r2.yMax() && r2.yMin() < r1.yMax()) {
        return gap(r2.xMax(), r1.xMin(), r1.xMax(), r2.xMin());
    }
    return false;
}

void DungeonGenerator::GenerateHallway(const engine::RectInt& r1, const engine::RectInt& r2) {
    const bool alongY = r1.xMin() <= r2.xMax() && r2.xMin() <= r1.xMax();
    // Along y the hallway keeps one column and steps through rows; along x the other way round.
    const auto square = [alongY](int32_t across, int32_t along) {
        return alongY ? engine::Vector2Int{across, along} : engine::Vector2Int{along, across};
    };
    // Runs down the middle of the stretch the rooms share: for x 0 to 4 and 2 to 7, across is (2 +
    // 4) / 2 = 3.
    const int32_t across = alongY ? (std::max(r1.xMin(), r2.xMin()) + std::min(r1.xMax(), r2.xMax())) / 2
                                  : (std::max(r1.yMin(), r2.yMin()) + std::min(r1.yMax(), r2.yMax())) / 2;
    // Starts at the first square past the nearer room and ends before the farther one: for y 0 to
    // 3 and 5 to 9, it floors rows 3 and 4.
    const int32_t from = alongY ? std::min(r1.yMax(), r2.yMax()) : std::min(r1.xMax(), r2.xMax());
    const int32_t to = alongY ? std::max(r1.yMin(), r2.yMin()) : std::max(r1.xMin(), r2.xMin());
    for (int32_t along = from; along < to; ++along) {
        const engine::Vector2Int here = square(across, along);
        // The run may meet a third room or another hallway, which then serves as the connection.
        // Swapping the two rooms gives the same run, so a pair already joined stops on its first
        // square and gets no second door.
        if (HasTile(here)) {
            return;
        }
        Floor(here);
        if (along == from && Rand::P(0.5f) && door) {
            Entity* placed = PlaceEntity(here, *door);
            if (!alongY) {
                placed->SetAngle(90);
            }
        }
    }
}

void DungeonGenerator::PlaceSconces() {
    for (const engine::RectInt& room : rooms) {
        const int32_t wanted = Rand::R(1, 4);
        int32_t placed = 0;
        // The tries are shared by all of a room's sconces, so a room with few fitting squares may
        // end up with fewer than wanted, or none.
        for (int32_t draws = 0; draws < sconceTries && placed < wanted; ++draws) {
            const engine::Vector2Int square = RectIntExtensions::RandomPos(room);
            if (ValidSconcePlace(square)) {
                PlaceSconce(square);
                ++placed;
            }
        }
    }
}

bool DungeonGenerator::ValidSconcePlace(engine::Vector2Int square) const {
    if (!HasTile(square)) {
        return false;
    }
    const bool besideEmpty = std::ranges::any_of(
        Units::udlr, [square](engine::Vector2Int step) { return !HasTile(square + step); });
    // Doors and earlier sconces count as well, so a sconce does not land on a square that is
    // already taken.
    return besideEmpty && std::ranges::none_of(entities, [square](const Entity* entity) {
               return entity->ContainsPoint(square);
           });
}

void DungeonGenerator::PlaceSconce(engine::Vector2Int square) {
    if (!sconce) {
        return;
    }
    Entity* placed = PlaceEntity(square, *sconce);
    const bool lit = Rand::P(sconceLitFrequency);
    if (auto* light = SaveableBehaviour::PartOf<LightSource>(*placed)) {
        light->Set(lit);
    }
    // Sides are tried in the order right, down, left, up, and the first without a tile decides. An
    // empty right side keeps the angle the sconce was placed with. The final 270 needs no test:
    // ValidSconcePlace found an empty side, and up is the one remaining.
    if (!HasTile(square + Units::right)) {
        return;
    }
    placed->SetAngle(!HasTile(square + Units::down) ? 90 : !HasTile(square + Units::left) ? 180 : 270);
}

void DungeonGenerator::Floor(engine::Vector2Int square) {
    SetTile(square, mapPieceString);
}

} // namespace talemoot
