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

    // The owner's thread: deletes every object made under Home() without running any
    // handler connected through Receiver(), then ends the thread. Actions posted before
    // run first.
    void Stop();

    // On the thread only. The parent for the port's Qt objects.
    QObject* Home() const { return home; }
    // On the thread only. The context of every connection the port makes, so that
    // none of its handlers runs while Stop deletes the objects.
    QObject* Receiver() const { return receiver; }

private:
    QThread thread;
    QObject* home = new QObject;
    QObject* receiver = new QObject;
    std::mutex mutex;
    bool stopping = false;
};

} // namespace talemoot::app
