#pragma once

#include "screens/common/DisconnectHook.h"

namespace talemoot {

namespace engine {
class SceneObject;
}

// Hides a screen when the open game's connection closes, from Watch until this goes.
class HideOnDisconnect {
public:
    // When the screen starts, and when it is shown before it started: a second call changes nothing.
    // The screen outlives this.
    void Watch(engine::SceneObject& screen);

private:
    DisconnectHook hook;
};

} // namespace talemoot
