#pragma once

#include "board/generators/GeneratorContent.h"
#include "engine/Color.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Indicator;
class LightingManager;
class MapManager;
class ModelManager;
struct ModelTemplate;
class PlayManager;

// The board's settings from content/board.json: the largest side an edit may give a map, the
// tile standing in for an unknown tile model, the entity standing in for an unknown model, how
// many things a game may place, the models no longer offered, and the people that generated maps
// are peopled with. A key that does not read is
// reported and keeps its default.
struct BoardContent {
    // A board marker's look (a catalogue model), how far above its target it floats and which of
    // two markers on one entity is drawn.
    struct Marker {
        std::string model;
        float heightOffset = 0;
        int32_t priority = 0;
    };

    // The cameras' tuning: the bounds and defaults of their orthographic size, zoom per unit of
    // scroll, the ground plane's depth below a camera's start, degrees of orbit per pixel, how far
    // a camera stands back from what it focuses on, the first-person look's degrees per pixel and
    // how many seconds a touch marker lingers.
    struct CameraTuning {
        float maxZoom = 20;
        float minZoom = 1;
        float defaultZoomMain = 6;
        float defaultZoomOther = 3;
        float scrollSpeed = 0.1f;
        float cameraHeight = 17.32f;
        float orbitSpeed = 0.25f;
        float cameraDistance = 20;
        float lookSensitivity = 0.2f;
        float lingerDuration = 0.5f;
    };

    int32_t maxMapDimension = 200;
    std::string defaultMapPiece;
    std::string defaultEntity;
    int32_t maxPlacedEntities = 0;
    // How many placed models the GM's palette keeps first.
    int32_t recentlyPlacedCount = 10;
    std::vector<std::string> deprecatedModels;
    std::vector<std::string> people;
    // The markers of the selected entity, the active one and the creature whose turn it is.
    Marker selectedMarker;
    Marker activeMarker;
    Marker turnMarker;
    // Minutes a creature's owner must have been away before others may skip its turn.
    int32_t actionTakenSkipTurnLimit = 0;
    CameraTuning camera;
    // The board's light: ray directions per half turn of sight, the four skies' colours, the
    // light copied for each shining light source and the light spell's, and how lights flicker.
    struct SceneLight {
        engine::Color color = engine::Color::White();
        float intensity = 1;
    };
    struct Lighting {
        int32_t numRays = 180;
        engine::Color daySky{0.18f, 0.22f, 0.2f, 1};
        engine::Color dawnSky{0.85f, 0.55f, 0.4f, 1};
        engine::Color nightSky{0.05f, 0.07f, 0.18f, 1};
        engine::Color darknessSky{0, 0, 0, 1};
        SceneLight lightTemplate{{1, 0.8f, 0.55f, 1}, 1};
        SceneLight lightSpellLightTemplate{{1, 1, 0.9f, 1}, 1};
        float flickerAmount = 0.1f;
        float minFlickerSpeed = 0.2f;
        float maxFlickerSpeed = 0.6f;
    } lighting;
    // The map generators' tiles, things and numbers; their problems are reported in their own
    // list.
    GeneratorContent generators;
    // How far in pixels the pointer moves from a press before it drags.
    float dragThreshold = 10;
    // The marker over what a dragged thing would go into, and the looks of the compass and of the
    // touch markers (catalogue models).
    Marker arrowMarker;
    std::string compassModel;
    std::string touchMarkerModel;
    // The colour chooser's swatch grid: hue rows (1 to 64) and saturation and value steps (2 to
    // 64), and the width in pixels (1 to 4096) of its slider gradients.
    struct ColorGrid {
        int32_t hueSteps = 12;
        int32_t satValSteps = 5;
        int32_t barWidth = 128;
    } colorChooser;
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
    // Dresses the open game's three markers in their looks; a look not in the catalogue is
    // reported and leaves that marker bare.
    void ApplyTo(PlayManager& play, const ModelManager& models);
    // The light values to the lighting manager.
    void ApplyTo(LightingManager& lights) const;
    // Dresses the drag's arrow marker as the open game's markers are dressed.
    void ApplyTo(Indicator& arrow, const ModelManager& models);

private:
    void Dress(const Marker& marker, Indicator& indicator, const ModelManager& models);
};

} // namespace talemoot
