/*
 * Queues actions under one mutex for a single thread to run, with one condition variable that both
 * wakes the thread and tells waiters it has gone idle.
 */
#include "support/WorkerThread.h"

#include <chrono>

namespace talemoot::testing {

WorkerThread::WorkerThread()
    : thread([this] { Serve(); }) {}

WorkerThread::~WorkerThread() {
    Stop();
}

void WorkerThread::Run(std::function<void()> action) {
    {
        std::lock_guard lock(mutex);
        if (stopping) {
            return;
        }
        actions.push_back(std::move(action));
    }
    changed.notify_all();
}

bool WorkerThread::WaitIdle() const {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(1), [this] { return actions.empty() && !busy; });
}

void WorkerThread::Stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        actions.clear();
    }
    changed.notify_all();
    // A second Stop, such as the destructor's after an explicit one, finds the thread already
    // joined.
    if (thread.joinable()) {
        thread.join();
    }
}

void WorkerThread::Serve() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !actions.empty(); });
        if (stopping) {
            return;
        }
        auto action = std::move(actions.front());
        actions.pop_front();
        busy = true;
        // The lock is released during the action, so the action may itself call Run; busy keeps
        // WaitIdle from reporting idle meanwhile.
        lock.unlock();
        action();
        lock.lock();
        busy = false;
        changed.notify_all();
    }
}

} // namespace talemoot::testing
