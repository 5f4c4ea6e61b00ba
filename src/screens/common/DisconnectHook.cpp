/*
 * Puts one callback on PlayManager's disconnect list and takes it off by its token on destruction.
 */
#include "screens/common/DisconnectHook.h"

#include "play/PlayManager.h"

namespace talemoot {

DisconnectHook::~DisconnectHook() {
    if (added && PlayManager::instance != nullptr) {
        PlayManager::instance->onDisconnectCallbacks.Remove(token);
    }
}

void DisconnectHook::Add(std::function<void()> onDisconnect) {
    // Without a PlayManager, added stays false, so a later call can still register.
    if (added || PlayManager::instance == nullptr) {
        return;
    }
    token = PlayManager::instance->onDisconnectCallbacks.Add(std::move(onDisconnect));
    added = true;
}

} // namespace talemoot
