#pragma once

#include "util/CallbackList.h"

namespace talemoot {

namespace engine {
class SceneObject;
}

// Hides a screen when the open game's connection closes, from Watch until this goes.
class HideOnDisconnect {
public:
    HideOnDisconnect() = default;
    HideOnDisconnect(const HideOnDisconnect&) = delete;
    HideOnDisconnect& operator=(const HideOnDisconnect&) = delete;
    ~HideOnDisconnect();

    // When the screen starts, and when it is shown before it started: a second call changes nothing.
    // The screen outlives this.
    void Watch(engine::SceneObject& screen);

private:
    CallbackList<>::Token token = 0;
};

} // namespace talemoot
