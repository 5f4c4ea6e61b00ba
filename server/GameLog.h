#pragma once

#include "Database.h"
#include "sync/Log.h"

#include <QtCore/QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace talemoot::server {

// Every game's numbered logs, kept as the JSON text that is sent out.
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

    // The id the game's next log must carry: 0 for a game without logs.
    int32_t NextId(const QString& gameId);
    // Stamps the log's creation time and stores it under its own id, which must be NextId;
    // refreshes its author's last-seen time, in the same transaction. Answers the stored JSON.
    std::string Append(Log log);
    // A log of the server's own: one "game" record with one key, numbered like any other.
    std::string AppendServerLog(const QString& gameId, const QString& playerId, const std::string& key,
                                const std::string& value);
    // Up to `limit` logs after `afterId`, in id order, together no longer than `maxBytes`
    // unless the first alone is.
    Batch After(const QString& gameId, int32_t afterId, int32_t limit, std::size_t maxBytes);

private:
    Database& database;
};

} // namespace talemoot::server
