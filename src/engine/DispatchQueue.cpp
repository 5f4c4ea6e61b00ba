#include "engine/DispatchQueue.h"

#include "platform/UncaughtException.h"

namespace talemoot::engine {

DispatchQueue::DispatchQueue(platform::DiagnosticLog& diagnosticLog) : log(diagnosticLog) {}

void DispatchQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(action));
}

void DispatchQueue::RunPending() {
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(mutex);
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

} // namespace talemoot::engine
