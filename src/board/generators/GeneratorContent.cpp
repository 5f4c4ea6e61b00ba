/*
 * Turns the generators' part of board.json into settings and template pointers on the map
 * generators. Read checks the text against a table of known keys and keeps model names as plain
 * text, so it needs no catalogue. ApplyTo then looks the names up in the ModelManager, which must
 * hold the templates by then. Bad entries are left out rather than stopping the work, and both
 * stages add their messages to the same problems list.
 */
#include "board/generators/GeneratorContent.h"

#include "board/EntityClasses.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "board/generators/DungeonGenerator.h"
#include "board/generators/ForestGenerator.h"
#include "board/generators/MapGenerator.h"
#include "board/generators/TavernGenerator.h"
#include "board/generators/TownGenerator.h"
#include "sync/ErrorLogger.h"

#include <nlohmann/json.hpp>

namespace talemoot {
namespace {

using Json = nlohmann::json;

// Each generator's keys of models and of numbers.
struct Keys {
    std::vector<std::string_view> models;
    std::vector<std::string_view> numbers;
};

// A new key needs an entry here and a line in ApplyTo: without the entry Read reports it, without
// the line it is read but reaches no generator. The views point at string literals, so nothing in
// the static table can expire.
const std::map<std::string_view, Keys>& GeneratorKeys() {
    static const std::map<std::string_view, Keys> keys{
        {"dungeon", {{"mapPiece", "door", "sconce"}, {"minRoomSize", "maxRoomSize"}}},
        {"tavern", {{"mapPiece", "entrance", "tables", "decorations", "stool", "bar"}, {}}},
        {"town", {{"ground", "road", "buildings", "trees"}, {"totalTrees"}}},
        {"forest", {{"forestFloor", "path", "summerTrees", "fallTrees", "rocks", "mushrooms"}, {}}},
    };
    return keys;
}

bool Contains(const std::vector<std::string_view>& keys, std::string_view key) {
    return std::ranges::find(keys, key) != keys.end();
}

// A template with no entity class counts as a thing, so a tile key refuses it.
bool IsTile(const ModelTemplate& found) {
    return found.entityClass && found.entityClass->tile;
}

} // namespace

GeneratorContent GeneratorContent::Read(std::string_view text) {
    GeneratorContent content;
    // The false turns exceptions off: malformed text gives a discarded value, and the check below
    // reports it and returns the defaults.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        content.Report("board.json: \"generators\" is not an object");
        return content;
    }
    // Room sizes are gathered outside the content because they can be judged together only after
    // both keys have been seen, in whatever order they come.
    int32_t minRoom = content.minRoomSize;
    int32_t maxRoom = content.maxRoomSize;
    for (const auto& [generator, entries] : root.items()) {
        const auto keys = GeneratorKeys().find(generator);
        if (keys == GeneratorKeys().end() || !entries.is_object()) {
            content.Report("board.json: unknown generator \"" + generator + "\"");
            continue;
        }
        for (const auto& [key, value] : entries.items()) {
            const std::string where = "board.json: generator \"" + generator + "\" \"" + key + "\"";
            if (Contains(keys->second.numbers, key)) {
                // Type first, then range, so the conversion to int32_t below cannot overflow. 2.5
                // and 200000 are both refused.
                if (!value.is_number_integer() || value < -100000 || value > 100000) {
                    content.Report(where + " is not a whole number");
                    continue;
                }
                // The last branch takes any number key that is not a room size. That holds while
                // totalTrees is the only other one in the table; a further number key needs its
                // own branch.
                const auto number = value.get<int32_t>();
                (key == "minRoomSize"   ? minRoom
                 : key == "maxRoomSize" ? maxRoom
                                        : content.totalTrees) = number;
            } else if (Contains(keys->second.models, key)) {
                if (value.is_string()) {
                    content.models[generator][key] = {value.get<std::string>()};
                } else if (value.is_array() &&
                           std::ranges::all_of(value, [](const Json& each) { return each.is_string(); })) {
                    // An empty array passes too, since all_of holds for no elements, and gives the
                    // key no models without a report.
                    content.models[generator][key] = value.get<std::vector<std::string>>();
                } else {
                    content.Report(where + " is not a model or a list of models");
                }
            } else {
                content.Report(where + " is not a key of that generator");
            }
        }
    }
    // A size missing from the file takes part with its default: minRoomSize 8 alone is compared
    // with 6, so it is reported and the sizes stay 3 and 6.
    if (minRoom < 1 || minRoom > maxRoom) {
        content.Report("board.json: generator \"dungeon\" \"minRoomSize\" is not from 1 to \"maxRoomSize\"");
    } else {
        content.minRoomSize = minRoom;
        content.maxRoomSize = maxRoom;
    }
    // 0 is accepted. A value such as -5 passed the range check and is already stored, so the
    // default is put back.
    if (content.totalTrees < 0) {
        content.Report("board.json: generator \"town\" \"totalTrees\" is below 0");
        content.totalTrees = 20;
    }
    return content;
}

// A key without a usable model sets its field to null, or to an empty list, even if the generator
// held something before. The generator keeps bare pointers, so the templates must outlive its use
// of them.
void GeneratorContent::ApplyTo(DungeonGenerator& dungeon, const ModelManager& templates) {
    dungeon.mapPiece = Tile("dungeon", "mapPiece", templates);
    dungeon.door = Thing("dungeon", "door", templates);
    dungeon.sconce = Thing("dungeon", "sconce", templates);
    dungeon.minRoomSize = minRoomSize;
    dungeon.maxRoomSize = maxRoomSize;
}

void GeneratorContent::ApplyTo(TavernGenerator& tavern, const ModelManager& templates) {
    tavern.mapPiece = Tile("tavern", "mapPiece", templates);
    tavern.entrance = Tile("tavern", "entrance", templates);
    tavern.tableTemplates = Things("tavern", "tables", templates);
    tavern.decorationTemplates = Things("tavern", "decorations", templates);
    tavern.stoolTemplate = Thing("tavern", "stool", templates);
    tavern.barTemplate = Thing("tavern", "bar", templates);
}

void GeneratorContent::ApplyTo(TownGenerator& town, const ModelManager& templates) {
    town.ground = Tile("town", "ground", templates);
    town.road = Tile("town", "road", templates);
    town.buildingTemplates = Things("town", "buildings", templates);
    town.trees = Things("town", "trees", templates);
    town.totalTrees = totalTrees;
}

void GeneratorContent::ApplyTo(ForestGenerator& forest, const ModelManager& templates) {
    forest.forestFloor = Tile("forest", "forestFloor", templates);
    forest.path = Tile("forest", "path", templates);
    forest.summerTrees = Things("forest", "summerTrees", templates);
    forest.fallTrees = Things("forest", "fallTrees", templates);
    forest.rocks = Things("forest", "rocks", templates);
    forest.mushrooms = Things("forest", "mushrooms", templates);
}

const ModelTemplate* GeneratorContent::Tile(std::string_view generator, std::string_view key,
                                            const ModelManager& templates) {
    // The whole list is checked and the first name that passes wins: with a missing model before a
    // good one, the missing one is reported and the good one returned.
    const auto found = Found(generator, key, true, templates);
    return found.empty() ? nullptr : found.front();
}

const ModelTemplate* GeneratorContent::Thing(std::string_view generator, std::string_view key,
                                             const ModelManager& templates) {
    const auto found = Found(generator, key, false, templates);
    return found.empty() ? nullptr : found.front();
}

std::vector<const ModelTemplate*> GeneratorContent::Things(std::string_view generator, std::string_view key,
                                                           const ModelManager& templates) {
    return Found(generator, key, false, templates);
}

std::vector<const ModelTemplate*> GeneratorContent::Found(std::string_view generator, std::string_view key,
                                                          bool tile, const ModelManager& templates) {
    std::vector<const ModelTemplate*> found;
    const auto entries = models.find(generator);
    if (entries == models.end()) {
        return found;
    }
    const auto names = entries->second.find(key);
    if (names == entries->second.end()) {
        return found;
    }
    for (const std::string& name : names->second) {
        const std::string where =
            "board.json: generator \"" + std::string(generator) + "\" \"" + std::string(key) + "\" " + name;
        const ModelTemplate* each = templates.GetTemplate(name);
        if (!each) {
            Report(where + " is not in the catalogue");
        } else if (IsTile(*each) != tile) {
            Report(where + (tile ? " is not a tile" : " is a tile, not a thing"));
        } else if (!tile && (MapGenerator::Footprint(*each).x < 1 || MapGenerator::Footprint(*each).y < 1)) {
            // Tiles skip this check. A thing without a size counts as 1 by 1 and passes; one of 0
            // by 3 is refused.
            Report(where + " has a footprint of less than a square");
        } else {
            found.push_back(each);
        }
    }
    return found;
}

void GeneratorContent::Report(std::string problem) {
    // Logged before the move, which may leave the text empty.
    ErrorLogger::Log(problem);
    problems.push_back(std::move(problem));
}

} // namespace talemoot
