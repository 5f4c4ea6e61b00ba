#include "GameLog.h"

#include "Clock.h"

namespace talemoot::server {

GameLog::GameLog(Database& db)
    : database(db) {}

GameLog::Group::Group(GameLog& gameLog)
    : log(gameLog) {
    log.group = this;
}

GameLog::Group::~Group() {
    log.group = nullptr;
}

void GameLog::Group::Commit() {
    if (transaction) {
        transaction->Commit();
    }
}

int32_t GameLog::NextId(const QString& gameId) {
    if (const auto stored = pending.find(gameId); stored != pending.end()) {
        return stored->second;
    }
    if (const auto known = nextIds.find(gameId); known != nextIds.end()) {
        return known->second;
    }
    // Only this class stores logs, and what the open transaction stored is in `pending`: the
    // store holds the committed logs of this game.
    const int32_t next =
        database
            .One(QStringLiteral("SELECT COALESCE(MAX(log_id) + 1, 0) FROM logs WHERE game_id = ?"), {gameId})
            .toInt();
    nextIds.emplace(gameId, next);
    return next;
}

void GameLog::Forget(const QString& gameId) {
    nextIds.erase(gameId);
}

std::string GameLog::Append(Log log) {
    log.created_at = Clock::NowMs();
    std::string json = log.ToJson();
    const QString gameId = QString::fromStdString(log.game_id);
    if (group != nullptr && !group->transaction) {
        group->transaction.emplace(database);
    }
    // Stored only with its author's last-seen time, so that a log is never stored unannounced.
    Database::Transaction transaction(database);
    database.Run(QStringLiteral("INSERT INTO logs (game_id, log_id, json) VALUES (?, ?, ?)"),
                 {gameId, log.log_id, QString::fromStdString(json)});
    database.Run(QStringLiteral("UPDATE members SET last_seen_at = ? WHERE game_id = ? AND player_id = ?"),
                 {static_cast<qint64>(log.created_at), gameId, QString::fromStdString(log.player_id)});
    if (pending.empty()) {
        database.WhenEnded([this](bool committed) {
            if (committed) {
                for (const auto& [game, next] : pending) {
                    nextIds.insert_or_assign(game, next);
                }
            }
            pending.clear();
        });
    }
    pending.insert_or_assign(gameId, log.log_id + 1);
    transaction.Commit();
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

GameLog::Batch GameLog::After(const QString& gameId, int32_t afterId, int32_t limit, std::size_t maxBytes) {
    // One more than the limit, to know whether more follow.
    Database::Rows rows = database.Run(
        QStringLiteral(
            "SELECT log_id, json FROM logs WHERE game_id = ? AND log_id > ? ORDER BY log_id LIMIT ?"),
        {gameId, afterId, static_cast<qint64>(limit) + 1});
    Batch batch;
    std::size_t bytes = 0;
    while (rows.Next()) {
        std::string json = rows.Value(1).toString().toStdString();
        if (batch.logs.size() >= static_cast<std::size_t>(limit) ||
            (!batch.logs.empty() && bytes + json.size() > maxBytes)) {
            batch.more = true;
            break;
        }
        bytes += json.size();
        batch.logs.push_back(Stored{rows.Value(0).toInt(), std::move(json)});
    }
    return batch;
}

} // namespace talemoot::server
