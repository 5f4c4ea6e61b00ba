/*
 * Builds a square town around two crossing roads. GenerateMap fixes the size and the road's
 * bounds, paints each square as road or ground, then places buildings and last the trees.
 * Buildings and trees both add their rectangles to the list called buildings, which SpotFree
 * reads, so trees must come after the buildings and also keep off each other's squares.
 */
#include "board/generators/TownGenerator.h"

#include "board/ModelTemplate.h"
#include "board/generators/NameGenerator.h"
#include "rules/Entity.h"
#include "util/ListAndArrayExtensions.h"
#include "util/Rand.h"

#include <algorithm>

namespace talemoot {
namespace {

constexpr int32_t treeSpotTries = 100;

} // namespace

const std::vector<MapGenerator::Option>& TownGenerator::Options() const {
    static const std::vector<Option> options{SizeOption()};
    return options;
}

std::string TownGenerator::DefaultMapName() const {
    return NameGenerator::instance ? NameGenerator::instance->Town() : MapGenerator::DefaultMapName();
}

MapGenerator::Failure TownGenerator::GenerateMap(const Choices& options) {
    buildings.clear();
    size = BySize(options, 15, 25, 35);
    // The road is two squares wide with both bounds included: a size of 15 gives 7 and 8. InRoad
    // reads these, so they are set before the tiles are painted.
    roadMin = size / 2;
    roadMax = size / 2 + 1;
    const std::string roadText = road ? TileText(*road) : std::string();
    const std::string groundText = ground ? TileText(*ground) : std::string();
    for (int32_t x = 0; x < size; ++x) {
        for (int32_t y = 0; y < size; ++y) {
            SetTile({x, y}, InRoad({x, y}) ? roadText : groundText);
        }
    }
    PlaceBuildings();
    PlaceTrees();
    return std::nullopt;
}

bool TownGenerator::InRoad(engine::Vector2Int square) const {
    return (square.x >= roadMin && square.x <= roadMax) || (square.y >= roadMin && square.y <= roadMax);
}

const ModelTemplate* TownGenerator::GetRandomBuilding(int32_t maxWidth) const {
    // A template without depth would never use up a row's space.
    return ListAndArrayExtensions::First(ListAndArrayExtensions::Shuffle(buildingTemplates),
                                         [maxWidth](const ModelTemplate* building) {
                                             // The limit applies to the extent along y, the
                                             // direction in which PlaceBuildings fills its rows.
                                             // Taking the first match of a shuffled list picks at
                                             // random among the templates that fit.
                                             const int32_t depth = Footprint(*building).y;
                                             return depth >= 1 && depth <= maxWidth;
                                         });
}

void TownGenerator::PlaceBuildings() {
    // Below the crossing, right of the road and then left of it, each from the crossing down.
    for (const bool left : {false, true}) {
        // The highest row still unused, counted down towards 1; row 0 is never built on. With
        // roadMin 7 it starts at 6, and a building 3 deep is placed at y 4, covers rows 4 to 6 and
        // leaves 3.
        int32_t space = roadMin - 1;
        while (space > 0) {
            const ModelTemplate* building = GetRandomBuilding(space);
            if (!building) {
                break;
            }
            const engine::Vector2Int footprint = Footprint(*building);
            // Either way the building touches the road: on the left its last column is roadMin -
            // 1, on the right its first is roadMax + 1.
            const int32_t x = left ? roadMin - footprint.x : roadMax + 1;
            PlaceBuilding(*building, {x, space - footprint.y + 1}, left);
            space -= footprint.y;
            // About half the time one empty row separates this building from the next.
            if (Rand::P(0.5f)) {
                --space;
            }
        }
    }
    // Above the crossing, right of the road, from the crossing up.
    int32_t y = roadMax + 1;
    // The last row alone does not start a building, though a deeper one may reach it: at size 15
    // and y 9, a depth of 6 fills rows 9 to 14.
    while (y < size - 1) {
        const ModelTemplate* building = GetRandomBuilding(size - y);
        if (!building) {
            break;
        }
        PlaceBuilding(*building, {roadMax + 1, y}, false);
        y += Footprint(*building).y;
        if (Rand::P(0.5f)) {
            ++y;
        }
    }
}

void TownGenerator::PlaceBuilding(const ModelTemplate& building, engine::Vector2Int square, bool turned) {
    Entity* placed = PlaceEntity(square, building);
    if (turned) {
        placed->SetAngle(180);
    }
    // Read after the turn, so the kept rectangle is that of the building as it finally stands.
    buildings.push_back(placed->RectInt());
    Diagnostic("placing " + building.model + " at: " + SquareText(square));
}

void TownGenerator::PlaceTrees() {
    // Drawn once, so all trees of a town share one template.
    const ModelTemplate* tree = ListAndArrayExtensions::RandomElement(trees);
    if (!tree) {
        return;
    }
    for (int32_t i = 0; i < totalTrees; ++i) {
        const std::optional<engine::Vector2Int> spot = SpotForTree();
        if (!spot) {
            // This tree is given up but the later ones still get their own tries, so totalTrees is
            // an upper limit.
            continue;
        }
        buildings.push_back(PlaceEntity(*spot, *tree)->RectInt());
    }
}

std::optional<engine::Vector2Int> TownGenerator::SpotForTree() const {
    for (int32_t tries = 0; tries < treeSpotTries; ++tries) {
        const int32_t x = Rand::R(size);
        const int32_t y = Rand::R(size);
        if (SpotFree({x, y})) {
            return engine::Vector2Int{x, y};
        }
    }
    // Running out of tries does not prove the map is full; there is no search through every square
    // as a fallback.
    return std::nullopt;
}

bool TownGenerator::SpotFree(engine::Vector2Int square) const {
    return !InRoad(square) && std::ranges::none_of(buildings, [square](const engine::RectInt& taken) {
        return taken.Contains(square);
    });
}

} // namespace talemoot
