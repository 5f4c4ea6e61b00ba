#pragma once

#include <QtCore/QString>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace talemoot::server {

// Copies what the database's write-ahead log holds back into the database file, on a thread
// and connection of its own, soon after something was written. The thread that serves
// requests then never waits for the disk to sync those copies.
class Checkpointer {
public:
    // Opens its connection to the database file before it answers; Running tells whether it did.
    explicit Checkpointer(const QString& file);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    bool Running() const { return running; }
    // Something was written: a checkpoint follows soon.
    void Written();

private:
    void Run(const QString& file);

    std::mutex mutex;
    std::condition_variable wake;
    bool opened = false;
    bool running = false;
    bool written = false;
    bool stopping = false;
    std::thread thread;
};

} // namespace talemoot::server
