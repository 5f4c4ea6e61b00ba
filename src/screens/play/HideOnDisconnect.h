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

    // Once, when the screen starts; the screen outlives this.
    void Watch(engine::SceneObject& screen);

private:
    CallbackList<>::Token token = 0;
};

} // namespace talemoot
