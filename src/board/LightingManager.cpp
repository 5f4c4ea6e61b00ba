/*
 * Holds the registered light sources and applies lighting settings to the sun, the ambient light
 * and the sky. Set and Reload both go through PutInForce, which stores the settings and asks for a
 * refresh. Update carries out a postponed refresh and then ticks the flicker of each source that
 * has a light. UpdateGlobalLighting does the drawing side for the settings it is given.
 */
#include "board/LightingManager.h"

#include "board/DarkvisionLight.h"
#include "board/FlickeringLight.h"
#include "board/LightSource.h"
#include "board/MapManager.h"
#include "engine/Clock.h"
#include "engine/Light.h"
#include "engine/Scene.h"
#include "rules/Character.h"
#include "sync/ErrorLogger.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace talemoot {

LightingManager::LightingManager()
    : SceneObject("LightingManager") {
    environment = &AddComponent<engine::Environment>();
    auto light = std::make_shared<engine::Light>();
    light->color = {1, 0.8f, 0.55f, 1};
    light->intensity = 1;
    lightTemplate.name = "Light";
    // LightSource::Show copies this and puts in its own colour and cone, while the intensity of 1
    // stays and becomes the base of the flicker.
    lightTemplate.components = {light, std::make_shared<FlickeringLight>()};
    lightSpellLightTemplate.name = "LightSpellLight";
    lightSpellLightTemplate.components = {std::make_shared<engine::Light>()};
}

LightingManager::~LightingManager() {
    Unsubscribe();
    // Sources may outlive the manager, and their destructors would otherwise call Unregister on an
    // object that is gone.
    for (LightSource* source : lightSources) {
        source->lighting = nullptr;
    }
}

void LightingManager::Awake() {
    // Called only for its effect of creating the sun.
    SunLight();
    if (darkvisionLight == nullptr) {
        darkvisionLight = &GetScene().Create<DarkvisionLight>();
        darkvisionLight->SetParent(this);
    }
}

void LightingManager::Update() {
    if (refreshPending) {
        // Cleared before the call, so a request raised again during it is kept for the next frame.
        refreshPending = false;
        DoRefreshVisibility();
    }
    const auto delta = GetScene().GetClock().FrameDelta();
    for (LightSource* source : lightSources) {
        if (source->lightReference != nullptr) {
            if (auto* flicker = source->lightReference->GetComponent<FlickeringLight>()) {
                flicker->Tick(delta);
            }
        }
    }
}

// Makes the sun on first use, so callers need not wait for Awake.
engine::Light& LightingManager::SunLight() {
    if (sunLight == nullptr) {
        sun = &GetScene().Create<engine::SceneObject>("Sun");
        sun->SetParent(this);
        sunLight = &sun->AddComponent<engine::Light>();
        sunLight->kind = engine::Light::Kind::directional;
    }
    return *sunLight;
}

void LightingManager::Set(const LightingSettings& lighting) {
    PutInForce(lighting);
}

void LightingManager::Reload() {
    const MapManager* maps = MapManager::instance;
    const Map* visible = maps ? maps->VisibleMap() : nullptr;
    PutInForce(visible ? visible->lighting : LightingSettings{});
}

void LightingManager::PutInForce(const LightingSettings& lighting) {
    currentLighting = lighting;
    // New settings may be wrong in a new way, so their faults may be logged once more.
    reportedForSettings = false;
    RequestRefresh();
}

void LightingManager::Register(LightSource& source) {
    // Registering twice has no effect; a double entry would tick the same flicker twice a frame.
    if (std::ranges::find(lightSources, &source) == lightSources.end()) {
        lightSources.push_back(&source);
    }
}

void LightingManager::Unregister(const LightSource& source) {
    std::erase(lightSources, &source);
}

engine::Vector3 LightingManager::GetAngleForTime(int32_t hour, bool report) {
    if (hour < 0 || hour > 23) {
        if (report) {
            ErrorLogger::Log("invalid hour: " + std::to_string(hour));
        }
        // Night hours are moved by 12 into the span from 6 to 18, so the light still comes from
        // above. Hour 21 becomes 9, with an elevation of 32.5 and a turn of 93.75. At 6 and 18 the
        // elevation is 0, and at 12 it peaks at 65.
        hour = 12;
    } else if (hour <= 5) {
        hour += 12;
    } else if (hour >= 19) {
        hour -= 12;
    }
    const auto h = static_cast<float>(hour);
    const float elevation = std::abs(h - 12.0f) * 65.0f / -6.0f + 65.0f;
    const float about = (h - 6.0f) * 135.0f / 12.0f + 60.0f;
    return {elevation, about, 0.0f};
}

void LightingManager::UpdateGlobalLighting(const LightingSettings& lighting) {
    const bool report = !reportedForSettings;
    reportedForSettings = true;
    engine::Light& light = SunLight();
    const auto turnTo = [&light](engine::Vector3 angle) {
        light.rotationX = angle.x;
        light.rotationY = angle.y;
        light.rotationZ = angle.z;
    };
    turnTo(GetAngleForTime(lighting.hourOfDay, report));
    // Goes by the settings in force, not by the ones passed in; the vision toggle gives full
    // ambient light even in darkness.
    const float ambient = visionToggled || currentLighting.lightLevel == LightLevel::dim ||
                                  currentLighting.lightLevel == LightLevel::bright
                              ? 1.0f
                              : 0.0f;
    environment->ambientIntensity = ambient;
    environment->reflectionIntensity = ambient;
    const Sky* sky = nullptr;
    switch (lighting.lightLevel) {
    case LightLevel::dim:
        if (!lighting.overcast && (lighting.hourOfDay == 6 || lighting.hourOfDay == 18)) {
            light.intensity = 0.6f;
            sky = &dawnSkybox;
        } else {
            light.intensity = 0.4f;
            sky = &nightSkybox;
        }
        break;
    case LightLevel::bright:
        light.intensity = lighting.overcast ? 0.6f : 1.0f;
        sky = &daySkybox;
        break;
    case LightLevel::darkness:
        // With vision toggled on, a dark map is drawn with a weak noon sun and the day sky,
        // whatever its hour, so that it can be seen.
        if (visionToggled) {
            turnTo(GetAngleForTime(12));
            light.intensity = 0.4f;
            sky = &daySkybox;
        } else {
            light.intensity = 0;
            sky = &darknessSkybox;
        }
        break;
    default:
        if (!visionToggled && report) {
            ErrorLogger::Log("Unhandled light level: " +
                             std::to_string(static_cast<int>(lighting.lightLevel)));
        }
        break;
    }
    // An unknown level chooses no sky, so the previous sky and sun intensity stay.
    if (sky != nullptr) {
        environment->sky = sky->name;
        environment->skyColor = sky->color;
    }
}

} // namespace talemoot
