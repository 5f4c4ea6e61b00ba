#include "board/BoardContent.h"

#include "board/EntityClasses.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "platform/ContentFolder.h"
#include "play/Indicator.h"
#include "play/PlayManager.h"
#include "sync/ErrorLogger.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace talemoot {
namespace {

using Json = nlohmann::json;

constexpr float largestHeightOffset = 10;

// A marker entry: its "model", "heightOffset" and "priority"; none missing or wrong.
bool ReadMarker(const Json& value, BoardContent::Marker& marker) {
    if (!value.is_object() || value.size() != 3 || !value.contains("model") || !value["model"].is_string() ||
        !value.contains("heightOffset") || !value["heightOffset"].is_number() ||
        !value.contains("priority") || !value["priority"].is_number_integer()) {
        return false;
    }
    const double offset = value["heightOffset"].get<double>();
    const auto priority = value["priority"].get<int64_t>();
    if (!(offset >= 0 && offset <= largestHeightOffset) || priority < 0 || priority > 100) {
        return false;
    }
    marker = {value["model"].get<std::string>(), static_cast<float>(offset), static_cast<int32_t>(priority)};
    return true;
}

// The camera entry: any of the tuning values, each a number above 0 (the ground's depth may be 0
// or negative too), minZoom no more than maxZoom. A wrong entry keeps every default.
bool ReadCamera(const Json& value, BoardContent::CameraTuning& tuning) {
    if (!value.is_object()) {
        return false;
    }
    BoardContent::CameraTuning read = tuning;
    const std::pair<const char*, float*> fields[] = {
        {"maxZoom", &read.maxZoom},
        {"minZoom", &read.minZoom},
        {"defaultZoomMain", &read.defaultZoomMain},
        {"defaultZoomOther", &read.defaultZoomOther},
        {"scrollSpeed", &read.scrollSpeed},
        {"cameraHeight", &read.cameraHeight},
        {"orbitSpeed", &read.orbitSpeed},
        {"cameraDistance", &read.cameraDistance},
        {"lookSensitivity", &read.lookSensitivity},
        {"lingerDuration", &read.lingerDuration},
    };
    std::size_t known = 0;
    for (const auto& [key, field] : fields) {
        if (!value.contains(key)) {
            continue;
        }
        ++known;
        if (!value[key].is_number()) {
            return false;
        }
        const double number = value[key].get<double>();
        const bool anySign = std::string_view(key) == "cameraHeight";
        if (!std::isfinite(number) || std::abs(number) > 1e6 || (!anySign && !(number > 0))) {
            return false;
        }
        *field = static_cast<float>(number);
    }
    if (known != value.size() || read.minZoom > read.maxZoom) {
        return false;
    }
    tuning = read;
    return true;
}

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
        } else if (key == "selectedMarker" || key == "activeMarker" || key == "turnMarker") {
            BoardContent::Marker& marker = key == "selectedMarker" ? content.selectedMarker
                                           : key == "activeMarker" ? content.activeMarker
                                                                   : content.turnMarker;
            if (!ReadMarker(value, marker)) {
                wrong("a marker: \"model\" text, \"heightOffset\" from 0 to 10, \"priority\" from 0 to 100");
            }
        } else if (key == "actionTakenSkipTurnLimit") {
            if (!value.is_number_integer() || value < 0 || value > 100000) {
                wrong("a whole number from 0 to 100000");
                continue;
            }
            content.actionTakenSkipTurnLimit = value.get<int32_t>();
        } else if (key == "camera") {
            if (!ReadCamera(value, content.camera)) {
                wrong("the camera's tuning: numbers above 0 (\"cameraHeight\" any), \"minZoom\" up to "
                      "\"maxZoom\"");
            }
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

void BoardContent::ApplyTo(PlayManager& play, const ModelManager& models) {
    play.actionTakenSkipTurnLimit = actionTakenSkipTurnLimit;
    const std::pair<const Marker*, Indicator*> markers[] = {
        {&selectedMarker, play.selectedIndicator},
        {&activeMarker, play.activeIndicator},
        {&turnMarker, play.turnIndicator},
    };
    for (const auto& [marker, indicator] : markers) {
        if (!indicator) {
            continue;
        }
        indicator->heightOffset = marker->heightOffset;
        indicator->priority = marker->priority;
        const ModelTemplate* look = models.GetTemplate(marker->model);
        if (!look) {
            problems.push_back("board.json: marker model " + marker->model + " is not in the catalogue");
            ErrorLogger::Log(problems.back());
            continue;
        }
        const bool shown = indicator->ActiveSelf();
        look->tree.CopyInto(*indicator);
        indicator->SetActive(shown);
    }
}

} // namespace talemoot
