#pragma once

#include "board/generators/MapGenerator.h"
#include "engine/RectInt.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// Rectangular rooms on a random walk from the origin, never touching, joined by straight
// hallways with doors now and then, and sconces on the rooms' edges, in darkness.
class DungeonGenerator : public MapGenerator {
public:
    DungeonGenerator()
        : MapGenerator("DungeonGenerator") {}

    const std::vector<Option>& Options() const override;
    std::string GeneratorDisplayName() const override { return "Dungeon"; }
    Failure GenerateMap(const Choices& options) override;

    // The room's place: the first on its walk where it keeps a square from every room; none
    // after 101 tries.
    std::optional<engine::RectInt> FindPlaceForRoom(engine::Vector2Int size) const;
    bool SpaceClearForRoom(const engine::RectInt& rect) const;
    // Up to two hallways to the rooms it can reach.
    void GenerateHallways(const engine::RectInt& room);
    bool CanHallway(const engine::RectInt& r1, const engine::RectInt& r2) const;
    // Floors the straight run between the two rooms until it meets a tile.
    void GenerateHallway(const engine::RectInt& r1, const engine::RectInt& r2);
    void PlaceSconces();
    // A tile beside an empty square with nothing of the preview on it.
    bool ValidSconcePlace(engine::Vector2Int square) const;
    // A sconce there, lit or not, turned toward a side without a tile.
    void PlaceSconce(engine::Vector2Int square);

    const ModelTemplate* mapPiece = nullptr;
    const ModelTemplate* door = nullptr;
    const ModelTemplate* sconce = nullptr;
    int32_t minRoomSize = 3;
    int32_t maxRoomSize = 6;
    int32_t minHallwayLength = 1;
    int32_t maxHallwayLength = 5;
    static constexpr float sconceLitFrequency = 0.5f;
    std::string mapPieceString;
    std::vector<engine::RectInt> rooms;

private:
    Failure GenerateRoom();
    void Floor(engine::Vector2Int square);
};

} // namespace talemoot
