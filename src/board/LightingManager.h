#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

namespace talemoot {

class Character;
class Entity;

// The board's light and sight. Line of sight and light levels count as clear for now.
class LightingManager : public engine::SceneObject, public engine::Singleton<LightingManager> {
public:
    LightingManager()
        : SceneObject("LightingManager") {}

    // Whether the creature sees the entity: always itself, never on another map, within its
    // blindsight always, blinded never; an invisible creature only through blind sense.
    static bool CanSee(const Character& character, const Entity& entity);

    // The open game is cleared: the toggle goes off.
    void Clear() { visionToggled = false; }
    void SetVisionToggle(bool on) { visionToggled = on; }

    // While on, this device's viewer is shown invisible creatures.
    bool visionToggled = false;
};

} // namespace talemoot
