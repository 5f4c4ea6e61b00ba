#pragma once

#include "util/CallbackList.h"

namespace talemoot::platform {

// The app's passing to the background and its end, as the device tells them. The lists run on
// the main thread; whoever adds to them is gone before the port, or removes itself first.
class AppLifecycle {
public:
    AppLifecycle() = default;
    virtual ~AppLifecycle() = default;
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    // The app went to the background, where the device may end it without a word.
    CallbackList<> wentToBackground;
    // The app is about to quit.
    CallbackList<> quitting;
};

// Told by its owner: tests, and a device that tells nothing.
class MemoryAppLifecycle final : public AppLifecycle {
public:
    void GoToBackground() const { wentToBackground.Run(); }
    void Quit() const { quitting.Run(); }
};

} // namespace talemoot::platform
