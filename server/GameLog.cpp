#include "GameLog.h"

#include "Clock.h"

namespace talemoot::server {

GameLog::GameLog(Database& db)
    : database(db) {}

int32_t GameLog::NextId(const QString& gameId) {
    return database
        .One(QStringLiteral("SELECT COALESCE(MAX(log_id) + 1, 0) FROM logs WHERE game_id = ?"), {gameId})
        .toInt();
}

std::string GameLog::Append(Log log) {
    log.created_at = Clock::NowMs();
    std::string json = log.ToJson();
    const QString gameId = QString::fromStdString(log.game_id);
    database.Run(QStringLiteral("INSERT INTO logs (game_id, log_id, json) VALUES (?, ?, ?)"),
                 {gameId, log.log_id, QString::fromStdString(json)});
    database.Run(QStringLiteral("UPDATE members SET last_seen_at = ? WHERE game_id = ? AND player_id = ?"),
                 {static_cast<qint64>(log.created_at), gameId, QString::fromStdString(log.player_id)});
    return json;
}

std::string GameLog::AppendServerLog(const QString& gameId, const QString& playerId, const std::string& key,
                                     const std::string& value) {
    ChangeData record;
    record.Set("type", "game");
    record.Set(key, value, true);
    Log log;
    log.game_id = gameId.toStdString();
    log.player_id = playerId.toStdString();
    log.changes.push_back(std::move(record));
    log.log_id = NextId(gameId);
    return Append(std::move(log));
}

std::vector<GameLog::Stored> GameLog::After(const QString& gameId, int32_t afterId, int32_t limit) {
    QSqlQuery rows = database.Run(
        QStringLiteral(
            "SELECT log_id, json FROM logs WHERE game_id = ? AND log_id > ? ORDER BY log_id LIMIT ?"),
        {gameId, afterId, limit});
    std::vector<Stored> logs;
    while (rows.next()) {
        logs.push_back(Stored{rows.value(0).toInt(), rows.value(1).toString().toStdString()});
    }
    return logs;
}

} // namespace talemoot::server
