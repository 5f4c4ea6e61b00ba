#pragma once

#include "util/CallbackList.h"

#include <functional>

namespace talemoot {

// What a view of the open game does whenever the game's connection closes (hide itself, mostly),
// from when the view first starts until it is destroyed.
class DisconnectHook {
public:
    DisconnectHook() = default;
    ~DisconnectHook();
    DisconnectHook(const DisconnectHook&) = delete;
    DisconnectHook& operator=(const DisconnectHook&) = delete;

    // Registers once; a later call and a scene without a PlayManager do nothing.
    void Add(std::function<void()> onDisconnect);

private:
    CallbackList<>::Token token = 0;
    bool added = false;
};

} // namespace talemoot
