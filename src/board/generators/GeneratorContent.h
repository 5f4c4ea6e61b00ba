#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class DungeonGenerator;
class ForestGenerator;
class ModelManager;
struct ModelTemplate;
class TavernGenerator;
class TownGenerator;

// The map generators' part of board.json: for each generator the models of its tiles and
// things, and its numbers. {"dungeon": {"mapPiece", "door", "sconce", "minRoomSize",
// "maxRoomSize"}, "tavern": {"mapPiece", "entrance", "tables", "decorations", "stool", "bar"},
// "town": {"ground", "road", "buildings", "trees", "totalTrees"}, "forest": {"forestFloor",
// "path", "summerTrees", "fallTrees", "rocks", "mushrooms"}}; a single model is a text, a list of
// them a list of texts.
struct GeneratorContent {
    // The model names under each generator's keys.
    std::map<std::string, std::map<std::string, std::vector<std::string>, std::less<>>, std::less<>> models;
    int32_t minRoomSize = 3;
    int32_t maxRoomSize = 6;
    int32_t totalTrees = 20;
    // What was reported, in order.
    std::vector<std::string> problems;

    // A value that does not read is reported and keeps its default; room sizes below 1, or a
    // smallest above the largest, keep both defaults.
    static GeneratorContent Read(std::string_view text);

    // Each generator gets the registry's templates of its models. A model that is not in the
    // catalogue, a tile key naming no tile, a thing key naming a tile, and a thing whose
    // footprint is less than a square either way are reported and left out.
    void ApplyTo(DungeonGenerator& dungeon, const ModelManager& templates);
    void ApplyTo(TavernGenerator& tavern, const ModelManager& templates);
    void ApplyTo(TownGenerator& town, const ModelManager& templates);
    void ApplyTo(ForestGenerator& forest, const ModelManager& templates);

private:
    const ModelTemplate* Tile(std::string_view generator, std::string_view key,
                              const ModelManager& templates);
    const ModelTemplate* Thing(std::string_view generator, std::string_view key,
                               const ModelManager& templates);
    std::vector<const ModelTemplate*> Things(std::string_view generator, std::string_view key,
                                             const ModelManager& templates);
    std::vector<const ModelTemplate*> Found(std::string_view generator, std::string_view key, bool tile,
                                            const ModelManager& templates);
    void Report(std::string problem);
};

} // namespace talemoot
