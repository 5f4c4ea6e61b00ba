#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QThreadPool>
#include <functional>
#include <utility>

namespace talemoot::server {

// Threads for the password hashing, which would stall every game if it ran on the event
// loop's thread. Each result comes back to the event loop.
class PasswordPool {
public:
    PasswordPool();
    // Drops the work not started yet and waits for the rest; results not handed back yet are
    // dropped.
    ~PasswordPool();
    PasswordPool(const PasswordPool&) = delete;
    PasswordPool& operator=(const PasswordPool&) = delete;

    // Runs `work` on one of the threads, then `then` with its result on the event loop.
    template <typename T> void Run(std::function<T()> work, std::function<void(T)> then) {
        QObject* target = &backHome;
        threads.start([target, work = std::move(work), then = std::move(then)] {
            QMetaObject::invokeMethod(
                target, [then, result = work()]() mutable { then(std::move(result)); }, Qt::QueuedConnection);
        });
    }

private:
    // Lives on the event loop's thread; what is handed back to it is dropped with it.
    QObject backHome;
    QThreadPool threads;
};

} // namespace talemoot::server
