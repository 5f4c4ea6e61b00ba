#pragma once

#include "engine/DispatchQueue.h"

#include <chrono>
#include <thread>

namespace talemoot::app::testing {

// Looks at the condition every millisecond, at most for the time-out, without running any
// event loop of the main thread (unlike the server tests' WaitUntil); false when it never held.
template <typename Condition>
bool PollUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The same, draining the dispatch queue before each look, as the app's frames do.
template <typename Condition>
bool DrainUntil(engine::DispatchQueue& queue, Condition condition,
                std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    return PollUntil(
        [&] {
            queue.RunPending();
            return condition();
        },
        timeout);
}

} // namespace talemoot::app::testing
