#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace talemoot::testing {

// A thread of a fake's own: it runs the actions given to it one at a time, in
// order. Stop (or destruction) joins it; actions still queued then, and any given
// later, are dropped.
class WorkerThread {
public:
    WorkerThread();
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Any thread.
    void Run(std::function<void()> action);
    // Waits, at most a second, until nothing is queued or running; false if that did not happen.
    bool WaitIdle() const;
    void Stop();

private:
    void Serve();

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<std::function<void()>> actions;
    bool busy = false;
    bool stopping = false;
    std::thread thread;
};

} // namespace talemoot::testing
