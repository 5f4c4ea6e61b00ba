/*
 * Hands actions from posting threads to the draining thread through one list guarded by a mutex.
 */
#include "engine/DispatchQueue.h"

#include "platform/UncaughtException.h"

namespace talemoot::engine {

DispatchQueue::DispatchQueue(platform::DiagnosticLog& diagnosticLog)
    : log(diagnosticLog) {}

void DispatchQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(action));
}

void DispatchQueue::RunPending() {
    // Actions posted while the queue drains run in this same pass.
    for (;;) {
        std::vector<std::function<void()>> actions;
        {
            std::lock_guard lock(mutex);
            if (pending.empty()) {
                return;
            }
            // Taking the whole batch out lets the actions run without the lock, so an action may
            // call Post itself without deadlock. What it posts lands in the emptied list and runs
            // on the next turn of the loop.
            actions.swap(pending);
        }
        for (auto& action : actions) {
            try {
                action();
            } catch (...) {
                platform::ReportUncaught(log, std::current_exception());
            }
        }
    }
}

} // namespace talemoot::engine
