/*
 * Reads and updates rows of the members table by game and player, with a fresh query for each
 * call.
 */
#include "Members.h"

namespace talemoot::server {

Members::Members(Database& db, GameLog& gameLog)
    : database(db)
    , log(gameLog) {}

bool Members::IsMember(const QString& gameId, const QString& playerId) {
    return database
        .One(QStringLiteral("SELECT 1 FROM members WHERE game_id = ? AND player_id = ?"), {gameId, playerId})
        .isValid();
}

// Stores the log's next id as the read position. For someone who is not a member no row matches,
// and nothing changes.
void Members::MarkRead(const QString& gameId, const QString& playerId) {
    database.Run(QStringLiteral("UPDATE members SET read_logs = ? WHERE game_id = ? AND player_id = ?"),
                 {log.NextId(gameId), gameId, playerId});
}

} // namespace talemoot::server
