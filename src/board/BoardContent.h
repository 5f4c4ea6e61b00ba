#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class MapManager;
class ModelManager;
struct ModelTemplate;

// The board's settings from content/board.json: the largest side an edit may give a map, the
// tile standing in for an unknown tile model, the entity standing in for an unknown model, how
// many things a game may place, the models no longer offered, and the people that generated maps
// are peopled with. A key that does not read is
// reported and keeps its default.
struct BoardContent {
    int32_t maxMapDimension = 200;
    std::string defaultMapPiece;
    std::string defaultEntity;
    int32_t maxPlacedEntities = 0;
    std::vector<std::string> deprecatedModels;
    std::vector<std::string> people;
    // What was reported, in order.
    std::vector<std::string> problems;

    static BoardContent Read(std::string_view text);
    // A file that cannot be read is reported and gives the defaults.
    static BoardContent Load(const std::filesystem::path& path);
    static std::filesystem::path BesideProgram();

    // The settings to the grid and the registry, whose templates must be there already; a
    // default model without a template is reported.
    void ApplyTo(MapManager& maps, ModelManager& models);
    // The registry's templates of the people; a name that is no entity of the catalogue is
    // reported and left out.
    std::vector<const ModelTemplate*> People(const ModelManager& models);
};

} // namespace talemoot
