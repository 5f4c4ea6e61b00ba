/*
 * Fills a square of n by n with forest floor, scattered trees, rocks and mushrooms and, if chosen,
 * a winding path. It goes column by column, carrying the path's row from one to the next, and
 * RandomEntity draws from the trees that GenerateMap picked for the season.
 */
#include "board/generators/ForestGenerator.h"

#include "util/ListAndArrayExtensions.h"
#include "util/Rand.h"

#include <algorithm>

namespace talemoot {
namespace {

float GetDensity(std::string_view density) {
    return density == "medium" ? 0.075f : density == "dense" ? 0.1f : 0.05f;
}

} // namespace

const std::vector<MapGenerator::Option>& ForestGenerator::Options() const {
    static const std::vector<Option> options{
        {"Path", {"yes", "no"}},
        SizeOption(),
        {"Density", {"light", "medium", "dense"}},
        {"Season", {"summer", "fall"}},
    };
    return options;
}

MapGenerator::Failure ForestGenerator::GenerateMap(const Choices& options) {
    const int32_t n = BySize(options, 20, 35, 50);
    const float density = GetDensity(Choice(options, "Density"));
    const bool withPath = Choice(options, "Path") == "yes";
    trees = Choice(options, "Season") == "fall" ? fallTrees : summerTrees;
    const std::string pathText = path ? TileText(*path) : std::string();
    const std::string floorText = forestFloor ? TileText(*forestFloor) : std::string();
    int32_t row = Rand::R(n / 2) + n / 4;
    for (int32_t x = 0; x < n; ++x) {
        const int32_t next = Rand::P(0.5f) ? std::clamp(row + Rand::R(-1, 2), 0, n) : row;
        for (int32_t y = 0; y < n; ++y) {
            // Both rows are paved so that the path stays joined when it shifts: moving from 7 to 8
            // paves both here, and the next column starts at 8.
            if (withPath && (y == row || y == next)) {
                SetTile({x, y}, pathText);
                continue;
            }
            SetTile({x, y}, floorText);
            if (Rand::P(density)) {
                if (const ModelTemplate* thing = RandomEntity()) {
                    PlaceEntity({x, y}, *thing);
                }
            }
        }
        row = next;
    }
    return std::nullopt;
}

const ModelTemplate* ForestGenerator::RandomEntity() const {
    // The second draw happens in the remaining 30 percent, which makes 70 percent trees, 21
    // percent rocks and 9 percent mushrooms.
    if (Rand::P(0.7f)) {
        return ListAndArrayExtensions::RandomElement(trees);
    }
    if (Rand::P(0.7f)) {
        return ListAndArrayExtensions::RandomElement(rocks);
    }
    return ListAndArrayExtensions::RandomElement(mushrooms);
}

} // namespace talemoot
