#pragma once

#include "Database.h"
#include "LogWriter.h"
#include "sync/Log.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace talemoot::server {

// Every game's numbered logs, kept as the JSON text that is sent out. Each game's next id is
// read from the store once, when the game is first used, and then kept here; it moves on when
// the transaction that stores a log commits. The game channel's logs are stored by a writer of
// their own; every other use of the store first waits for what that writer was handed.
class GameLog {
    // A game's next id past logs not committed yet, and the group handed over that holds the
    // last of them (0 while none does).
    struct Taken {
        int32_t next = 0;
        uint64_t group = 0;
    };

public:
    struct Stored {
        int32_t id = 0;
        std::string json;
    };
    // Logs read in a row, and whether more follow them.
    struct Batch {
        std::vector<Stored> logs;
        bool more = false;
    };
    // Called as handed-over groups end: every group up to `committed` has committed, and when
    // `failed`, every later one handed over has failed.
    using Ended = std::function<void(uint64_t committed, bool failed)>;

    explicit GameLog(Database& database);
    ~GameLog();

    // Logs appended while it is open are handed to the writer together, and commit together
    // or not at all; their ids count as taken from then on, and as stored once they have
    // committed. A group that is not handed over leaves the ids it took.
    class Group {
    public:
        explicit Group(GameLog& log);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
        // Hands the group to the writer; answers the number that Ended reports for it, which a
        // group without logs shares with the last one handed over.
        uint64_t Submit();

    private:
        friend class GameLog;
        GameLog& log;
        std::vector<LogWriter::Entry> entries;
        // The games the group took ids of, each with what was taken before it.
        std::vector<std::pair<QString, std::optional<Taken>>> touched;
        bool submitted = false;
    };

    // The id the game's next log must carry: 0 for a game without logs. Ids that logs handed
    // to the writer or in the open group took count as taken.
    int32_t NextId(const QString& gameId);
    // Some of the game's logs have taken their ids and not committed yet.
    bool Uncommitted(const QString& gameId) const { return pending.contains(gameId); }
    // Groups have been handed over that have not ended yet.
    bool Writing() const { return ended < submitted; }
    // The number of the last group that has ended.
    uint64_t EndedUpTo() const { return ended; }
    void OnEnded(Ended call) { onEnded = std::move(call); }
    // Waits until every group handed over has ended, and reports them.
    void Drain();
    // Stamps the log's creation time and stores it under its own id, which must be NextId:
    // in the open group, or else at once, refreshing its author's last-seen time in the same
    // transaction. Answers the stored JSON.
    std::string Append(Log log);
    // A log of the server's own: one "game" record with one key, numbered like any other.
    std::string AppendServerLog(const QString& gameId, const QString& playerId, const std::string& key,
                                const std::string& value);
    // Up to `limit` committed logs after `afterId`, in id order, together no longer than
    // `maxBytes` unless the first alone is. Logs whose commit has not been reported yet are
    // left out: they are passed on as it is.
    Batch After(const QString& gameId, int32_t afterId, int32_t limit, std::size_t maxBytes);
    // The game is gone, and its logs with it.
    void Forget(const QString& gameId);

private:
    // Takes in what the writer has ended since last time.
    void Settle();

    Database& database;
    // The group open, if any.
    Group* group = nullptr;
    // Each used game's next id as committed.
    std::unordered_map<QString, int32_t> nextIds;
    // The next ids of the games with logs not committed yet.
    std::unordered_map<QString, Taken> pending;
    // The groups handed over that have not ended, oldest first, with the next ids they bring.
    struct InFlight {
        uint64_t group = 0;
        std::vector<std::pair<QString, int32_t>> nextIds;
    };
    std::deque<InFlight> inFlight;
    uint64_t submitted = 0;
    uint64_t ended = 0;
    Ended onEnded;
    // The writer's reports reach this thread through it; the writer goes first.
    QObject receiver;
    std::atomic<bool> reportDue = false;
    std::unique_ptr<LogWriter> writer;
};

} // namespace talemoot::server
