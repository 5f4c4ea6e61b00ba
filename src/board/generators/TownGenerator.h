#pragma once

#include "board/generators/MapGenerator.h"
#include "engine/RectInt.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// Two roads crossing in the middle of a square of ground, rows of buildings along the road that
// runs along y, and trees where nothing stands.
class TownGenerator : public MapGenerator {
public:
    TownGenerator()
        : MapGenerator("TownGenerator") {}

    const std::vector<Option>& Options() const override;
    std::string GeneratorDisplayName() const override { return "Town"; }
    // A random town name.
    std::string DefaultMapName() const override;
    Failure GenerateMap(const Choices& options) override;

    bool InRoad(engine::Vector2Int square) const;
    // A random building template no deeper than that; none when none is.
    const ModelTemplate* GetRandomBuilding(int32_t maxWidth) const;
    void PlaceBuildings();
    void PlaceTrees();
    std::optional<engine::Vector2Int> SpotForTree() const;
    bool SpotFree(engine::Vector2Int square) const;

    const ModelTemplate* ground = nullptr;
    const ModelTemplate* road = nullptr;
    std::vector<const ModelTemplate*> buildingTemplates;
    std::vector<const ModelTemplate*> trees;
    std::vector<engine::RectInt> buildings;
    int32_t size = 0;
    int32_t roadMin = 0;
    int32_t roadMax = 0;
    int32_t totalTrees = 20;

private:
    // Places the building with its lower-left square there and keeps its footprint.
    void PlaceBuilding(const ModelTemplate& building, engine::Vector2Int square, bool turned);
};

} // namespace talemoot
