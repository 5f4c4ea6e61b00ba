#include "screens/play/HideOnDisconnect.h"

#include "engine/SceneObject.h"
#include "play/PlayManager.h"

namespace talemoot {

HideOnDisconnect::~HideOnDisconnect() {
    if (PlayManager::instance) {
        PlayManager::instance->onDisconnectCallbacks.Remove(token);
    }
}

void HideOnDisconnect::Watch(engine::SceneObject& screen) {
    if (PlayManager::instance && token == 0) {
        token = PlayManager::instance->onDisconnectCallbacks.Add([&screen] { screen.SetActive(false); });
    }
}

} // namespace talemoot
