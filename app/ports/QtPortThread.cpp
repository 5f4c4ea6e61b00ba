/*
 * Runs posted actions on a separate thread by queuing them to the object home, which lives there.
 * The mutex guards the stopping flag, which closes the queue to new actions before home is
 * deleted.
 */
#include "ports/QtPortThread.h"

#include <QtCore/QMetaObject>

namespace talemoot::app {

QtPortThread::QtPortThread(const QString& name) {
    thread.setObjectName(name);
    // Queued calls run on the thread their target lives in, so home has to move before anything is
    // posted.
    home->moveToThread(&thread);
    thread.start();
}

QtPortThread::~QtPortThread() {
    Stop();
}

void QtPortThread::Post(std::function<void()> action) {
    // Queued under the lock, so nothing posted can land after Stop's own action.
    std::lock_guard lock(mutex);
    if (!stopping) {
        QMetaObject::invokeMethod(home, std::move(action), Qt::QueuedConnection);
    }
}

void QtPortThread::Run(const std::function<void()>& action) {
    {
        std::lock_guard lock(mutex);
        if (stopping) {
            return;
        }
    }
    // Called without the lock, so the action may itself Post. From the port's own thread this
    // would wait for itself forever.
    QMetaObject::invokeMethod(home, action, Qt::BlockingQueuedConnection);
}

void QtPortThread::Stop() {
    {
        std::lock_guard lock(mutex);
        if (stopping) {
            return;
        }
        stopping = true;
        QMetaObject::invokeMethod(
            home,
            [this] {
                delete home;
                home = nullptr;
                thread.quit();
            },
            Qt::QueuedConnection);
    }
    // Waits without the lock, since actions still queued may call Post, which takes it.
    thread.wait();
}

} // namespace talemoot::app
