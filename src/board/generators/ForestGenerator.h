#pragma once

#include "board/generators/MapGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace talemoot {

// A square of forest floor with trees, rocks and mushrooms scattered on it, and a path winding
// across from left to right when asked.
class ForestGenerator : public MapGenerator {
public:
    ForestGenerator()
        : MapGenerator("ForestGenerator") {}

    const std::vector<Option>& Options() const override;
    std::string GeneratorDisplayName() const override { return "Forest"; }
    Failure GenerateMap(const Choices& options) override;

    // Mostly a tree, else mostly a rock, else a mushroom; none from an empty list.
    const ModelTemplate* RandomEntity() const;

    std::vector<const ModelTemplate*> summerTrees;
    std::vector<const ModelTemplate*> fallTrees;
    std::vector<const ModelTemplate*> rocks;
    std::vector<const ModelTemplate*> mushrooms;
    const ModelTemplate* forestFloor = nullptr;
    const ModelTemplate* path = nullptr;
    std::vector<const ModelTemplate*> trees;
};

} // namespace talemoot
