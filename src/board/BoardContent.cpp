#include "board/BoardContent.h"

#include "board/EntityClasses.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "platform/ContentFolder.h"
#include "sync/ErrorLogger.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace talemoot {
namespace {

using Json = nlohmann::json;

} // namespace

BoardContent BoardContent::Read(std::string_view text) {
    BoardContent content;
    const auto report = [&](std::string problem) {
        ErrorLogger::Log(problem);
        content.problems.push_back(std::move(problem));
    };
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        report("board.json: not a JSON object");
        return content;
    }
    for (const auto& [key, value] : root.items()) {
        const auto wrong = [&](std::string_view what) {
            report("board.json: \"" + key + "\" is not " + std::string(what));
        };
        if (key == "maxMapDimension" || key == "maxPlacedEntities") {
            if (!value.is_number_integer() || value < 1 || value > 100000) {
                wrong("a whole number from 1 to 100000");
                continue;
            }
            (key == "maxMapDimension" ? content.maxMapDimension : content.maxPlacedEntities) =
                value.get<int32_t>();
        } else if (key == "defaultMapPiece" || key == "defaultEntity") {
            if (!value.is_string()) {
                wrong("text");
                continue;
            }
            (key == "defaultMapPiece" ? content.defaultMapPiece : content.defaultEntity) =
                value.get<std::string>();
        } else if (key == "deprecatedModels" || key == "people") {
            if (!value.is_array() ||
                !std::ranges::all_of(value, [](const Json& each) { return each.is_string(); })) {
                wrong("a list of texts");
                continue;
            }
            (key == "people" ? content.people : content.deprecatedModels) =
                value.get<std::vector<std::string>>();
        } else {
            report("board.json: unknown key \"" + key + "\"");
        }
    }
    return content;
}

BoardContent BoardContent::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        BoardContent content;
        content.problems.push_back("board.json: cannot read " + path.string());
        ErrorLogger::Log(content.problems.back());
        return content;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Read(text.str());
}

std::filesystem::path BoardContent::BesideProgram() {
    return platform::ContentFolder() / "board.json";
}

void BoardContent::ApplyTo(MapManager& maps, ModelManager& models) {
    maps.maxMapDimension = maxMapDimension;
    maps.AddTemplates(models.AllTemplates());
    const ModelTemplate* tile = models.GetTemplate(defaultMapPiece);
    if (!tile || !tile->entityClass || !tile->entityClass->tile) {
        problems.push_back("board.json: \"defaultMapPiece\" " + defaultMapPiece +
                           " is not a tile of the catalogue");
        ErrorLogger::Log(problems.back());
        tile = nullptr;
    }
    maps.defaultMapPiece = tile;
    if (!models.GetTemplate(defaultEntity)) {
        problems.push_back("board.json: \"defaultEntity\" " + defaultEntity + " is not in the catalogue");
        ErrorLogger::Log(problems.back());
    }
    models.defaultEntity = defaultEntity;
    models.maxPlacedEntities = maxPlacedEntities;
    models.deprecatedModels = deprecatedModels;
}

std::vector<const ModelTemplate*> BoardContent::People(const ModelManager& models) {
    std::vector<const ModelTemplate*> found;
    for (const std::string& name : people) {
        const ModelTemplate* person = models.GetTemplate(name);
        if (!person || (person->entityClass && person->entityClass->tile)) {
            problems.push_back("board.json: \"people\" " + name + " is not an entity of the catalogue");
            ErrorLogger::Log(problems.back());
            continue;
        }
        found.push_back(person);
    }
    return found;
}

} // namespace talemoot
