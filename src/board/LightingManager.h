#pragma once

#include "board/LightingSettings.h"
#include "board/RaySight.h"
#include "board/VisibleSquares.h"
#include "board/VisionGrid.h"
#include "board/VisionSetting.h"
#include "engine/Color.h"
#include "engine/NodeTemplate.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"
#include "util/CallbackList.h"
#include "util/Regex.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class DarkvisionLight;
class Entity;
class GenericEntity;
class LightSource;
namespace engine {
class Environment;
class Light;
} // namespace engine

// The board's light and sight: the sun, the sky and the ambient light of the settings in force,
// the lights of the shining light sources and the one darkvision light; and for the shown map
// which occupied squares this device's viewers see, rebuilt by every refresh.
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
    // blindsight always, blinded never; an invisible creature only through blind sense; an unlit
    // one only within darkvision; then by line of sight.
    static bool CanSee(const Character& character, const Entity& entity);
    // Any square of its footprint has an entry above darkness.
    bool IsLit(const Entity& entity) const;
    // The active character's answer is the last refresh's; another's is traced from its centre
    // and corners.
    bool HasLineOfSightTo(const Character& character, const Entity& entity) const;
    bool HasLineOfSightTo(engine::Vector2 start, const Entity& entity) const;
    int32_t GetDarkVisionRange(const Character& character) const;

    // The vision mode in force.
    talemoot::VisionSetting VisionSetting() const;
    // Recomputes everything now; DoRefreshVisibility asks for it, once, and during skip
    // playback waits for the first frame after it.
    void RefreshVisibility();
    void DoRefreshVisibility();
    bool RefreshPending() const { return refreshPending; }
    // The viewers' kept rays are dropped: the next refresh casts them all, as the first one of an
    // opened game does.
    void ForgetRays() { raySight.Forget(); }
    bool Visible(engine::Vector2Int square) const;
    bool Visible(const GenericEntity& thing) const;

    // The GM's vision toggle, and the views and tools that force it while they are open.
    void SetVisionToggle(bool on);
    void ToggleVision() { SetVisionToggle(!visionToggled); }
    void FixVision(bool on);
    void UnfixVision();
    bool VisionFixed() const { return !visionFixed.empty(); }
    void OnMapSwitched();

    // The open game is cleared: the toggle goes off and the lighting returns to its defaults.
    void Clear();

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
    Sky daySkybox{"day", {0.18f, 0.22f, 0.2f, 1}};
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
    std::vector<bool> visionFixed;
    VisibleSquares visibleSquares;
    Regex monsterDarkvisionRegex{"darkvision (?<range>\\d+) ft"};
    // The text over the board when nobody's sight is shown: with the text to show, or none to
    // hide it. The play screen shows it.
    CallbackList<const std::optional<std::string>&> noVisionTextCallbacks;
    std::optional<std::string> noVisionText;
    // The vision toggle button refreshes itself with these.
    CallbackList<> visionToggleButtonCallbacks;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Light& SunLight();
    void PutInForce(const LightingSettings& lighting);
    void RequestRefresh() { DoRefreshVisibility(); }
    void RefreshToggleButton() { visionToggleButtonCallbacks.Run(); }
    void ShowNoVisionText(std::optional<std::string> text);
    void AddLightSource(LightSource& source);
    void AddLightToSpaces(const engine::RectInt& rect, LightLevel level, int64_t range);
    void AddPlayerVisionLight(Character* character);
    // Any square of the footprint is visible.
    bool VisibleIn(const engine::RectInt& footprint) const;
    void RaytraceCharacterVision(Character& character);
    void RevealAround(const Character& character);
    // Casts the viewer's rays and records the squares they reach.
    const std::vector<std::uint32_t>& CastRays(const engine::RectInt& rect, engine::Vector2 centre);
    void AddBlindSenseCharacterVision(Character* character);
    void AddBlindSightCharacterVision(Character* character);

    // The ray slopes for numRays, worked out once for the count in use.
    const std::vector<float>& RaySlopes();

    engine::Light* sunLight = nullptr;
    std::vector<LightSource*> lightSources;
    VisionGrid visionGrid;
    RaySight raySight;
    std::vector<float> raySlopes;
    int32_t raySlopesFor = 0;
    bool refreshPending = false;
    void ApplyToggle(bool on);
    void Unsubscribe();
    std::optional<CallbackList<>::Token> activeEntityToken;
    std::optional<CallbackList<>::Token> changeProcessedToken;
    std::optional<CallbackList<>::Token> initialLoadToken;
    std::optional<CallbackList<>::Token> mapSwitchedToken;
    // Bad hours and levels are told once for each settings put in force.
    bool reportedForSettings = false;
};

} // namespace talemoot
