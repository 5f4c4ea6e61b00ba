#pragma once

#include "board/LightingSettings.h"
#include "engine/Color.h"
#include "engine/NodeTemplate.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class DarkvisionLight;
class Entity;
class LightSource;
namespace engine {
class Environment;
class Light;
} // namespace engine

// The board's light and sight: the sun, the sky and the ambient light of the settings in force,
// the lights of the shining light sources and the one darkvision light. Line of sight and light
// levels count as clear for now.
class LightingManager : public engine::SceneObject, public engine::Singleton<LightingManager> {
public:
    // A sky: its name and the colour the board's background is drawn in.
    struct Sky {
        std::string name;
        engine::Color color;
    };

    LightingManager();
    ~LightingManager() override;

    // Whether the creature sees the entity: always itself, never on another map, within its
    // blindsight always, blinded never; an invisible creature only through blind sense.
    static bool CanSee(const Character& character, const Entity& entity);

    // The open game is cleared: the toggle goes off and the lighting returns to its defaults.
    void Clear();
    void SetVisionToggle(bool on) { visionToggled = on; }

    // Puts the settings in force (the lighting editor's preview); Reload puts the visible map's.
    void Set(const LightingSettings& lighting);
    void Reload();
    const LightingSettings& CurrentLighting() const { return currentLighting; }
    // Sun, sky and ambient light for the settings.
    void UpdateGlobalLighting(const LightingSettings& lighting);
    // The sun's rotation in degrees (x: elevation, y: about the vertical) for an hour of the day;
    // an hour outside 0 to 23 is reported, when asked to, and drawn as noon.
    static engine::Vector3 GetAngleForTime(int32_t hour, bool report = true);

    // The light sources that exist, in the order they came.
    void Register(LightSource& source);
    void Unregister(const LightSource& source);
    const std::vector<LightSource*>& LightSources() const { return lightSources; }

    // The sources' lights are made under this object, from the template.
    engine::SceneObject* sun = nullptr;
    engine::Environment* environment = nullptr;
    Sky daySkybox{"day", {0.53f, 0.72f, 0.92f, 1}};
    Sky dawnSkybox{"dawn", {0.85f, 0.55f, 0.4f, 1}};
    Sky nightSkybox{"night", {0.05f, 0.07f, 0.18f, 1}};
    Sky darknessSkybox{"darkness", {0, 0, 0, 1}};
    engine::NodeTemplate lightTemplate;
    engine::NodeTemplate lightSpellLightTemplate;
    DarkvisionLight* darkvisionLight = nullptr;
    LightingSettings currentLighting;
    LightingSettings blindLighting{LightLevel::darkness, 10, true};
    // Ray directions per half turn of a viewer's sight; always at least 1.
    int32_t numRays = 180;

    // While on, this device's viewer is shown invisible creatures.
    bool visionToggled = false;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Light& SunLight();
    void PutInForce(const LightingSettings& lighting);
    void RequestRefresh() {}

    engine::Light* sunLight = nullptr;
    std::vector<LightSource*> lightSources;
    // Bad hours and levels are told once for each settings put in force.
    bool reportedForSettings = false;
};

} // namespace talemoot
