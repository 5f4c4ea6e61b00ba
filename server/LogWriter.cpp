/*
 * Queues batches of log entries from callers and writes them to SQLite on one background thread.
 * Submit numbers and queues a batch; Run takes the whole queue, has Write store it in one
 * transaction, then records the outcome in `state`, which State and Wait read. The mutex guards
 * the queue, the flags and the state, and is released while SQLite works or a callback runs. After
 * a failure Run stays idle until Resume.
 */
#include "LogWriter.h"

#include "Database.h"

#include <sqlite3.h>
#include <utility>

namespace talemoot::server {
namespace {

// A statement prepared once and kept for the connection's life.
class Statement {
public:
    Statement(sqlite3* connection, const char* text) {
        if (sqlite3_prepare_v3(connection, text, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK) {
            throw DatabaseError(std::string(text) + ": " + sqlite3_errmsg(connection));
        }
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_STATIC makes SQLite keep the pointer and not copy the text, so the string must stay
    // unchanged until Run has stepped the statement. Write binds strings of its batches, which
    // outlive the call.
    void Bind(int position, const std::string& text) {
        sqlite3_bind_text(statement, position, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    void Bind(int position, int64_t number) { sqlite3_bind_int64(statement, position, number); }
    // Runs it to its end; false when it failed.
    bool Run() {
        const int result = sqlite3_step(statement);
        // Every run binds every parameter anew, so the old bindings stay until then.
        sqlite3_reset(statement);
        return result == SQLITE_DONE;
    }

private:
    sqlite3_stmt* statement = nullptr;
};

void Pragma(sqlite3* connection, const std::string& text) {
    if (sqlite3_exec(connection, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw DatabaseError(text + ": " + sqlite3_errmsg(connection));
    }
}

// A writer waits this long for a lock another connection holds.
constexpr int busyMs = 5000;

} // namespace

struct LogWriter::Statements {
    explicit Statements(sqlite3* connection)
        : begin(connection, "BEGIN")
        , commit(connection, "COMMIT")
        , rollback(connection, "ROLLBACK")
        , insert(connection, "INSERT INTO logs (game_id, log_id, json) VALUES (?, ?, ?)")
        , seen(connection, "UPDATE members SET last_seen_at = ? WHERE game_id = ? AND player_id = ?") {}

    Statement begin;
    Statement commit;
    Statement rollback;
    Statement insert;
    Statement seen;
};

LogWriter::LogWriter(const std::string& file, int autocheckpoint, std::function<void()> afterCommit,
                     std::function<void()> afterTransaction)
    : written(std::move(afterCommit))
    , ended(std::move(afterTransaction)) {
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        // sqlite3_open_v2 usually gives a handle even when it fails, which carries the message and
        // still has to be closed; only without memory for it is the handle null.
        const std::string error = connection != nullptr ? sqlite3_errmsg(connection) : "out of memory";
        sqlite3_close(connection);
        throw DatabaseError("cannot open the database for logs: " + error);
    }
    try {
        sqlite3_busy_timeout(connection, busyMs);
        Pragma(connection, "PRAGMA foreign_keys = ON");
        Pragma(connection, "PRAGMA synchronous = NORMAL");
        Pragma(connection, "PRAGMA wal_autocheckpoint = " + std::to_string(autocheckpoint));
        statements = std::make_unique<Statements>(connection);
    } catch (...) {
        // The statements go before the connection: sqlite3_close refuses to close while a prepared
        // statement is left.
        statements.reset();
        sqlite3_close(connection);
        throw;
    }
    // Started last, once the connection and statements are complete. From here until the join the
    // thread alone uses them, which SQLITE_OPEN_NOMUTEX requires.
    thread = std::thread([this] { Run(); });
}

LogWriter::~LogWriter() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
    statements.reset();
    sqlite3_close(connection);
}

uint64_t LogWriter::Submit(std::vector<Entry> batch) {
    const std::lock_guard lock(mutex);
    queue.push_back(Batch{++submitted, std::move(batch)});
    wake.notify_one();
    return submitted;
}

LogWriter::Ended LogWriter::State() {
    const std::lock_guard lock(mutex);
    return state;
}

void LogWriter::Wait() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return state.failed || (queue.empty() && !busy); });
}

void LogWriter::Resume() {
    const std::lock_guard lock(mutex);
    // Counting goes on from `submitted`: if batch 5 failed and 6 was waiting, 6 is dropped and the
    // next Submit answers 7.
    queue.clear();
    state.failed = false;
    state.error.clear();
    wake.notify_one();
}

void LogWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || (!queue.empty() && !state.failed); });
        // Reached with an empty queue or a failure only when stopping. With work left and no
        // failure the loop goes on, so the destructor's join waits for the queue to drain.
        if (queue.empty() || state.failed) {
            return;
        }
        const std::vector<Batch> batches = std::exchange(queue, {});
        busy = true;
        lock.unlock();
        const std::string error = Write(batches);
        if (error.empty() && written) {
            written();
        }
        lock.lock();
        busy = false;
        if (error.empty()) {
            // Batches are in number order, so the last one stands for them all: after 3, 4 and 5
            // commit together, `committed` is 5.
            state.committed = batches.back().number;
        } else {
            state.failed = true;
            state.error = error;
        }
        idle.notify_all();
        if (ended) {
            // Unlocked so that the callback may call State, Submit or Resume, which take the same
            // mutex.
            lock.unlock();
            ended();
            lock.lock();
        }
    }
}

std::string LogWriter::Write(const std::vector<Batch>& batches) {
    if (!statements->begin.Run()) {
        return std::string("cannot begin a transaction: ") + sqlite3_errmsg(connection);
    }
    const auto storeAll = [&] {
        Statements& run = *statements;
        for (const Batch& batch : batches) {
            for (const Entry& entry : batch.entries) {
                run.insert.Bind(1, entry.gameId);
                run.insert.Bind(2, entry.logId);
                run.insert.Bind(3, entry.json);
                // Stored only with its author's last-seen time, so that a log is never stored
                // unannounced.
                run.seen.Bind(1, entry.createdAt);
                run.seen.Bind(2, entry.gameId);
                run.seen.Bind(3, entry.playerId);
                if (!run.insert.Run() || !run.seen.Run()) {
                    return false;
                }
            }
        }
        return true;
    };
    const bool stored = storeAll();
    if (stored && statements->commit.Run()) {
        return {};
    }
    // Read before the rollback, whose own result would replace the message.
    std::string error = std::string("cannot store logs: ") + sqlite3_errmsg(connection);
    // Some errors make SQLite roll back by itself, and autocommit is then on again. Otherwise the
    // transaction is still open and would make the next BEGIN fail.
    if (sqlite3_get_autocommit(connection) == 0) {
        statements->rollback.Run();
    }
    return error;
}

} // namespace talemoot::server
