#pragma once

#include "Database.h"
#include "sync/Log.h"

#include <QtCore/QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace talemoot::server {

// Every game's numbered logs, kept as the JSON text that is sent out. Each game's next id is
// read from the store once, when the game is first used, and then kept here; it moves on when
// the transaction that stores a log commits.
class GameLog {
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

    explicit GameLog(Database& database);

    // Logs appended while it is open share its one transaction: they commit together or not
    // at all, and their ids count as taken only once they have committed. The transaction
    // begins with the group's first log: a group without one touches no file.
    class Group {
    public:
        explicit Group(GameLog& log);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
        // Throws DatabaseError; the group is then rolled back.
        void Commit();

    private:
        friend class GameLog;
        GameLog& log;
        std::optional<Database::Transaction> transaction;
    };

    // The id the game's next log must carry: 0 for a game without logs. Inside a transaction
    // that has stored logs of the game, the id after them.
    int32_t NextId(const QString& gameId);
    // The open transaction holds logs of the game that have not committed yet.
    bool Uncommitted(const QString& gameId) const { return pending.contains(gameId); }
    // Stamps the log's creation time and stores it under its own id, which must be NextId;
    // refreshes its author's last-seen time, in the same transaction. Answers the stored JSON.
    std::string Append(Log log);
    // A log of the server's own: one "game" record with one key, numbered like any other.
    std::string AppendServerLog(const QString& gameId, const QString& playerId, const std::string& key,
                                const std::string& value);
    // Up to `limit` logs after `afterId`, in id order, together no longer than `maxBytes`
    // unless the first alone is.
    Batch After(const QString& gameId, int32_t afterId, int32_t limit, std::size_t maxBytes);
    // The game is gone, and its logs with it.
    void Forget(const QString& gameId);

private:
    Database& database;
    // The group open, if any.
    Group* group = nullptr;
    // Each used game's next id as committed.
    std::unordered_map<QString, int32_t> nextIds;
    // The next ids of the games the open transaction has stored logs of.
    std::unordered_map<QString, int32_t> pending;
};

} // namespace talemoot::server
