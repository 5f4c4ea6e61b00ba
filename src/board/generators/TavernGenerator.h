#pragma once

#include "board/generators/MapGenerator.h"
#include "engine/RectInt.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// One room with an entrance, a bar and its bartender, tables with stools and patrons, and
// decorations in what space is left.
class TavernGenerator : public MapGenerator {
public:
    TavernGenerator()
        : MapGenerator("TavernGenerator") {}

    const std::vector<Option>& Options() const override;
    std::string GeneratorDisplayName() const override { return "Tavern"; }
    // A random bar name.
    std::string DefaultMapName() const override;
    Failure GenerateMap(const Choices& options) override;

    // Tables until one finds no room, then decorations the same way.
    void GenerateTables();
    void PlaceDecorations();
    // A table in a free area with its stools and patrons; false when its area fits nowhere.
    bool GenerateTable();
    bool PlaceDecoration();
    // A rectangle of that size inside the room that overlaps no taken area: a few random tries,
    // then every place in order.
    std::optional<engine::RectInt> FindFreeArea(engine::Vector2Int areaSize) const;
    bool AreaFree(const engine::RectInt& area) const;

    const ModelTemplate* mapPiece = nullptr;
    const ModelTemplate* entrance = nullptr;
    std::vector<const ModelTemplate*> tableTemplates;
    std::vector<const ModelTemplate*> decorationTemplates;
    const ModelTemplate* stoolTemplate = nullptr;
    const ModelTemplate* barTemplate = nullptr;
    std::vector<engine::RectInt> tables;
    engine::Vector2Int size{0, 0};
    engine::RectInt tablesArea;
    int32_t patronId = 1;
};

} // namespace talemoot
