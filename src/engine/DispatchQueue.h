#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace talemoot::platform {
class DiagnosticLog;
}

namespace talemoot::engine {

// The way work from other threads reaches the main thread: any thread posts,
// the main thread runs what was posted once a frame, in posting order.
class DispatchQueue {
public:
    explicit DispatchQueue(platform::DiagnosticLog& log);

    // Safe from any thread.
    void Post(std::function<void()> action);
    // Main thread: runs everything posted, also what is posted meanwhile. An
    // action that throws is reported as an uncaught exception and the next one runs.
    void RunPending();

private:
    platform::DiagnosticLog& log;
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

} // namespace talemoot::engine
