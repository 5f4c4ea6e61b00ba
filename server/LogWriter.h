#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

namespace talemoot::server {

// Stores the game channel's logs on a thread and connection of its own. Every batch handed to
// it while it is busy joins the next transaction, so that one commit serves them all, and the
// thread that serves the devices neither waits for the disk nor spends its time in SQLite.
// Batches commit in the order they were handed over; a batch is never split.
class LogWriter {
public:
    struct Entry {
        std::string gameId;
        int32_t logId = 0;
        std::string json;
        std::string playerId;
        int64_t createdAt = 0;
    };
    // What has ended so far: every batch up to `committed` has committed; when `failed` is set,
    // the transaction that held the batches after it failed with `error`, and the writer takes
    // nothing more until Resume.
    struct Ended {
        uint64_t committed = 0;
        bool failed = false;
        std::string error;
    };

    // Opens its connection to the database file before it answers; throws DatabaseError when it
    // cannot. `autocheckpoint` is the connection's wal_autocheckpoint; `written` and `ended`
    // are called on the writer's thread after each commit and after each transaction.
    LogWriter(const std::string& file, int autocheckpoint, std::function<void()> written,
              std::function<void()> ended);
    // Stores what was handed over, then stops.
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Hands over a batch; answers its number, one more than the last one's.
    uint64_t Submit(std::vector<Entry> batch);
    Ended State();
    // Waits until every batch handed over has committed, or one failed.
    void Wait();
    // After a failure: drops what is waiting and takes new batches again.
    void Resume();

private:
    struct Batch {
        uint64_t number = 0;
        std::vector<Entry> entries;
    };
    struct Statements;

    void Run();
    // Stores the batches in one transaction; the error, or empty when it committed.
    std::string Write(const std::vector<Batch>& batches);

    sqlite3* connection = nullptr;
    // The kept statements.
    std::unique_ptr<Statements> statements;
    std::function<void()> written;
    std::function<void()> ended;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Batch> queue;
    uint64_t submitted = 0;
    // Batches taken from the queue and being written.
    bool busy = false;
    bool stopping = false;
    Ended state;
    std::thread thread;
};

} // namespace talemoot::server
