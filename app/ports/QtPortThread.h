#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QThread>
#include <functional>
#include <mutex>

namespace talemoot::app {

// A thread with a Qt event loop of its own, for the Qt objects behind a port: the app's
// main thread need not run a Qt event loop. Actions run on it one at a time, in the
// order they were posted.
class QtPortThread {
public:
    explicit QtPortThread(const QString& name);
    // Stops first.
    ~QtPortThread();
    QtPortThread(const QtPortThread&) = delete;
    QtPortThread& operator=(const QtPortThread&) = delete;

    // Any thread. Dropped once the thread is stopping.
    void Post(std::function<void()> action);

    // The owner's thread: runs the action on this thread and waits for it.
    void Run(const std::function<void()>& action);

    // The owner's thread: runs the actions posted so far, deletes Home() with every
    // object under it, then ends the thread.
    void Stop();

    // On the thread only. The parent of the port's Qt objects and the context of the
    // handlers it connects to them: its deletion cuts those connections before its
    // children go, so no handler runs while they are deleted.
    QObject* Home() const { return home; }

private:
    QThread thread;
    QObject* home = new QObject;
    std::mutex mutex;
    bool stopping = false;
};

} // namespace talemoot::app
