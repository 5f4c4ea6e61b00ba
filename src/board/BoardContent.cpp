/*
 * Reads board.json into a BoardContent and passes its values on to the map, model, lighting and
 * play objects. Read starts from the defaults and takes each key by itself, so one that does not
 * read is reported while the others still count. The small readers before it write to their target
 * only once the whole entry has proved valid. The ApplyTo overloads, People and Dress come after
 * that; those that look up model names need the ModelManager filled first, and add names they
 * cannot use to the same problems list.
 */
#include "board/BoardContent.h"

#include "board/EntityClasses.h"
#include "board/FlickeringLight.h"
#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "engine/Light.h"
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

// The messages for markers in Read spell this bound out as 10, so the two must change together.
constexpr float largestHeightOffset = 10;

// A marker entry: its "model", "heightOffset" and "priority"; none missing or wrong.
bool ReadMarker(const Json& value, BoardContent::Marker& marker) {
    // Exactly three members, with the three known keys present, leaves no room for an unknown key.
    // Each contains comes before its [], because [] on a const object needs the key to exist.
    if (!value.is_object() || value.size() != 3 || !value.contains("model") || !value["model"].is_string() ||
        !value.contains("heightOffset") || !value["heightOffset"].is_number() ||
        !value.contains("priority") || !value["priority"].is_number_integer()) {
        return false;
    }
    const double offset = value["heightOffset"].get<double>();
    // Taken as 64 bits and narrowed only after the range test: 4294967296 is refused here, where a
    // direct cast to 32 bits would turn it into 0.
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
    // Works on a copy of the present values: keys left out keep theirs, and a failure half way
    // through leaves tuning untouched.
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
    // Counts the keys that were recognised. For {"minZoom": 2, "zoom": 3} it ends at 1 while the
    // object has 2 members, so the whole entry is refused.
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
        // The limit of 1e6 holds for either sign; only cameraHeight may be 0 or negative.
        if (!std::isfinite(number) || std::abs(number) > 1e6 || (!anySign && !(number > 0))) {
            return false;
        }
        *field = static_cast<float>(number);
    }
    // The zoom bounds are compared after merging with the values already in tuning: against the
    // default maxZoom of 20, an entry with only "minZoom": 25 is refused.
    if (known != value.size() || read.minZoom > read.maxZoom) {
        return false;
    }
    tuning = read;
    return true;
}

// A number of the object from least to most; false when absent or outside.
bool NumberIn(const Json& object, std::string_view key, double least, double most, float& into) {
    // An absent key and one that holds no number fail alike, and into is written only on success.
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) {
        return false;
    }
    const double number = found->get<double>();
    if (!(number >= least && number <= most)) {
        return false;
    }
    into = static_cast<float>(number);
    return true;
}

// Red, green and blue from 0 to 1.
bool ReadColor(const Json& value, engine::Color& color) {
    if (!value.is_array() || value.size() != 3) {
        return false;
    }
    // Gathered apart from the target, so a bad third part does not leave a half-changed colour.
    // The alpha is set to 1; a list with a fourth number is refused by the size test.
    float parts[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number() || !(value[i].get<double>() >= 0 && value[i].get<double>() <= 1)) {
            return false;
        }
        parts[i] = value[i].get<float>();
    }
    color = {parts[0], parts[1], parts[2], 1};
    return true;
}

bool ReadSkies(const Json& value, BoardContent::Lighting& lighting) {
    // Four members, with the four names each found below, means that no sky is missing and no
    // other key is present.
    if (!value.is_object() || value.size() != 4) {
        return false;
    }
    const std::pair<std::string_view, engine::Color*> skies[] = {{"day", &lighting.daySky},
                                                                 {"dawn", &lighting.dawnSky},
                                                                 {"night", &lighting.nightSky},
                                                                 {"darkness", &lighting.darknessSky}};
    engine::Color read[4];
    // Two passes: all four colours are read first and stored afterwards, so a wrong "darkness"
    // does not leave the other three skies changed.
    for (std::size_t i = 0; i < 4; ++i) {
        const auto found = value.find(skies[i].first);
        if (found == value.end() || !ReadColor(*found, read[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        *skies[i].second = read[i];
    }
    return true;
}

bool ReadSceneLight(const Json& value, BoardContent::SceneLight& light) {
    BoardContent::SceneLight read;
    // Both keys are required, so none of the defaults in read can reach light.
    if (!value.is_object() || value.size() != 2 || !value.contains("color") ||
        !ReadColor(value["color"], read.color) || !NumberIn(value, "intensity", 0, 100, read.intensity)) {
        return false;
    }
    light = read;
    return true;
}

bool ReadFlicker(const Json& value, BoardContent::Lighting& lighting) {
    float amount = 0;
    float least = 0;
    float most = 0;
    // The object test must stay first, as the lookups rely on it. Equal speeds are allowed; only a
    // least above the most is refused.
    if (!value.is_object() || value.size() != 3 || !NumberIn(value, "amount", 0, 1, amount) ||
        !NumberIn(value, "minSpeed", 0, 10, least) || !NumberIn(value, "maxSpeed", 0, 10, most) ||
        least > most) {
        return false;
    }
    lighting.flickerAmount = amount;
    lighting.minFlickerSpeed = least;
    lighting.maxFlickerSpeed = most;
    return true;
}

// All three or none: a step count out of range would leave the swatch loops without an end.
bool ReadColorGrid(const Json& value, BoardContent::ColorGrid& grid) {
    // Compares the JSON number itself with the bounds before converting it, so a value too large
    // for 32 bits is refused and not cut down to one that fits.
    const auto whole = [&](const char* key, int32_t least, int32_t most, int32_t& into) {
        const auto found = value.find(key);
        if (found == value.end() || !found->is_number_integer() || *found < least || *found > most) {
            return false;
        }
        into = found->get<int32_t>();
        return true;
    };
    BoardContent::ColorGrid read;
    if (!value.is_object() || value.size() != 3 || !whole("hueSteps", 1, 64, read.hueSteps) ||
        !whole("satValSteps", 2, 64, read.satValSteps) || !whole("barWidth", 1, 4096, read.barWidth)) {
        return false;
    }
    grid = read;
    return true;
}

} // namespace

// Does not throw on malformed text: the result holds the defaults for whatever could not be used,
// and problems tells what was wrong.
BoardContent BoardContent::Read(std::string_view text) {
    BoardContent content;
    const auto report = [&](std::string problem) {
        // Logs first, because the text is moved into the list on the next line and would be gone
        // afterwards.
        ErrorLogger::Log(problem);
        content.problems.push_back(std::move(problem));
    };
    // The false turns parse exceptions off; malformed text, the empty text included, comes back as
    // a discarded value, which the next test catches.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        report("board.json: not a JSON object");
        return content;
    }
    // The JSON object keeps its keys sorted, so problems are listed in the order of the key names
    // and not in that of the file. Of a key given twice, the last value counts.
    for (const auto& [key, value] : root.items()) {
        const auto wrong = [&](std::string_view what) {
            report("board.json: \"" + key + "\" is not " + std::string(what));
        };
        if (key == "maxMapDimension" || key == "maxPlacedEntities") {
            // The bounds are tested on the JSON value, before it is narrowed to 32 bits.
            if (!value.is_number_integer() || value < 1 || value > 100000) {
                wrong("a whole number from 1 to 100000");
                continue;
            }
            (key == "maxMapDimension" ? content.maxMapDimension : content.maxPlacedEntities) =
                value.get<int32_t>();
        } else if (key == "recentlyPlacedCount") {
            if (!value.is_number_integer() || value < 0 || value > 1000) {
                wrong("a whole number from 0 to 1000");
                continue;
            }
            content.recentlyPlacedCount = value.get<int32_t>();
        } else if (key == "defaultMapPiece" || key == "defaultEntity") {
            if (!value.is_string()) {
                wrong("text");
                continue;
            }
            (key == "defaultMapPiece" ? content.defaultMapPiece : content.defaultEntity) =
                value.get<std::string>();
        } else if (key == "deprecatedModels" || key == "people") {
            // One entry that is not text refuses the whole list. An empty list is valid and yields
            // no names.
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
            // No continue is needed after a failure, as ReadMarker has left the marker alone and
            // nothing follows in this branch.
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
        } else if (key == "numRays") {
            // Only the upper bound is tested here, since a count too low is handled differently: 0
            // passes this test, is reported below and becomes 1, whereas "many" or 200000 keeps
            // the default of 180.
            if (!value.is_number_integer() || value > 100000) {
                wrong("a whole number up to 100000");
                continue;
            }
            content.lighting.numRays = value.get<int32_t>();
            if (content.lighting.numRays <= 0) {
                // No rays, or a count that steps the angle backwards, would never end a sweep.
                report("board.json: \"numRays\" is not above 0; 1 is used");
                content.lighting.numRays = 1;
            }
        } else if (key == "skies") {
            if (!ReadSkies(value, content.lighting)) {
                wrong("the colours of the skies \"day\", \"dawn\", \"night\" and \"darkness\"");
            }
        } else if (key == "lightTemplate" || key == "lightSpellLightTemplate") {
            if (!ReadSceneLight(value, key == "lightTemplate" ? content.lighting.lightTemplate
                                                              : content.lighting.lightSpellLightTemplate)) {
                wrong("a light: \"color\" three numbers from 0 to 1, \"intensity\" from 0 to 100");
            }
        } else if (key == "flicker") {
            if (!ReadFlicker(value, content.lighting)) {
                wrong(
                    "a flicker: \"amount\" from 0 to 1, \"minSpeed\" and \"maxSpeed\" seconds from 0 to 10, "
                    "the first not above the second");
            }
        } else if (key == "generators") {
            // GeneratorContent reads text, so the parsed part is written out as JSON again. What
            // it finds wrong does not go through report.
            content.generators = GeneratorContent::Read(value.dump());
        } else if (key == "dragThreshold") {
            if (!value.is_number() || !(value.get<double>() >= 1 && value.get<double>() <= 200)) {
                wrong("pixels from 1 to 200");
                continue;
            }
            content.dragThreshold = value.get<float>();
        } else if (key == "arrowMarker") {
            if (!ReadMarker(value, content.arrowMarker)) {
                wrong("a marker: \"model\" text, \"heightOffset\" from 0 to 10, \"priority\" from 0 to 100");
            }
        } else if (key == "compass" || key == "touchMarker") {
            if (!value.is_string()) {
                wrong("text");
                continue;
            }
            (key == "compass" ? content.compassModel : content.touchMarkerModel) = value.get<std::string>();
        } else if (key == "colorChooser") {
            if (!ReadColorGrid(value, content.colorChooser)) {
                wrong(
                    "the colour chooser's grid: \"hueSteps\" 1 to 64, \"satValSteps\" 2 to 64, \"barWidth\" "
                    "1 to 4096");
            }
        } else {
            // An unknown key, such as a misspelt one, changes nothing else; its setting just stays
            // at the default.
            report("board.json: unknown key \"" + key + "\"");
        }
    }
    return content;
}

// Gives a usable result in either case: a file that cannot be opened yields the defaults and one
// problem, logged here because Read and its report are not reached.
BoardContent BoardContent::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        BoardContent content;
        content.problems.push_back("board.json: cannot read " + path.string());
        ErrorLogger::Log(content.problems.back());
        return content;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which Read then reports as not being a JSON object.
    text << file.rdbuf();
    return Read(text.str());
}

std::filesystem::path BoardContent::BesideProgram() {
    return platform::ContentFolder() / "board.json";
}

// Not const, because names that fail the lookup are added to problems. A second call would report
// them again.
void BoardContent::ApplyTo(MapManager& maps, ModelManager& models) {
    maps.maxMapDimension = maxMapDimension;
    maps.AddTemplates(models.AllTemplates());
    const ModelTemplate* tile = models.GetTemplate(defaultMapPiece);
    // Being in the catalogue is not enough: the template must have an entity class, and that class
    // must be a tile. An ordinary entity is refused just as an unknown name is.
    if (!tile || !tile->entityClass || !tile->entityClass->tile) {
        problems.push_back("board.json: \"defaultMapPiece\" " + defaultMapPiece +
                           " is not a tile of the catalogue");
        ErrorLogger::Log(problems.back());
        tile = nullptr;
    }
    // Null after a failed lookup, so code that uses maps.defaultMapPiece has to allow for that.
    maps.defaultMapPiece = tile;
    // Unlike the tile, a missing default entity is only reported: the name is handed on below as
    // it stands.
    if (!models.GetTemplate(defaultEntity)) {
        problems.push_back("board.json: \"defaultEntity\" " + defaultEntity + " is not in the catalogue");
        ErrorLogger::Log(problems.back());
    }
    models.defaultEntity = defaultEntity;
    models.maxPlacedEntities = maxPlacedEntities;
    models.deprecatedModels = deprecatedModels;
}

// Copies the values as they are now; a later change to lighting reaches the manager only through
// another call.
void BoardContent::ApplyTo(LightingManager& lights) const {
    lights.numRays = lighting.numRays;
    lights.daySkybox.color = lighting.daySky;
    lights.dawnSkybox.color = lighting.dawnSky;
    lights.nightSkybox.color = lighting.nightSky;
    lights.darknessSkybox.color = lighting.darknessSky;
    // Makes a new light and a new flicker for each node, so the two templates share no component.
    // The assignment replaces whatever components the node had. Both get the same flicker values;
    // only colour and intensity differ.
    const auto dress = [this](engine::NodeTemplate& node, const SceneLight& values) {
        auto light = std::make_shared<engine::Light>();
        light->color = values.color;
        light->intensity = values.intensity;
        auto flicker = std::make_shared<FlickeringLight>();
        flicker->flickerAmount = lighting.flickerAmount;
        flicker->minFlickerSpeed = lighting.minFlickerSpeed;
        flicker->maxFlickerSpeed = lighting.maxFlickerSpeed;
        node.components = {std::move(light), std::move(flicker)};
    };
    dress(lights.lightTemplate, lighting.lightTemplate);
    dress(lights.lightSpellLightTemplate, lighting.lightSpellLightTemplate);
}

// Keeps the order of the list, and a name given twice is found twice. The pointers come from the
// ModelManager and are not owned by the result. Each call reports the unusable names anew.
std::vector<const ModelTemplate*> BoardContent::People(const ModelManager& models) {
    std::vector<const ModelTemplate*> found;
    for (const std::string& name : people) {
        const ModelTemplate* person = models.GetTemplate(name);
        // A template without an entity class counts as an entity here; only a tile class rules it
        // out.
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
    // Pairs each marker with the indicator that shows it. An indicator that is null is skipped
    // without a report, so play needs to have its indicators before this call for them to be
    // dressed.
    const std::pair<const Marker*, Indicator*> markers[] = {
        {&selectedMarker, play.selectedIndicator},
        {&activeMarker, play.activeIndicator},
        {&turnMarker, play.turnIndicator},
    };
    for (const auto& [marker, indicator] : markers) {
        if (indicator) {
            Dress(*marker, *indicator, models);
        }
    }
}

// The arrow is passed in by the caller, as it is not among the indicators of PlayManager dressed
// above.
void BoardContent::ApplyTo(Indicator& arrow, const ModelManager& models) {
    Dress(arrowMarker, arrow, models);
}

// Sets height and priority before looking up the model, so a marker whose model is unknown still
// gets its place and rank and lacks only the look.
void BoardContent::Dress(const Marker& marker, Indicator& indicator, const ModelManager& models) {
    indicator.heightOffset = marker.heightOffset;
    indicator.priority = marker.priority;
    const ModelTemplate* look = models.GetTemplate(marker.model);
    if (!look) {
        problems.push_back("board.json: marker model " + marker.model + " is not in the catalogue");
        ErrorLogger::Log(problems.back());
        return;
    }
    // Remembers whether the indicator is active and sets that again after the copy, so dressing a
    // marker neither shows a hidden one nor hides a visible one.
    const bool shown = indicator.ActiveSelf();
    look->tree.CopyInto(indicator);
    indicator.SetActive(shown);
}

} // namespace talemoot
