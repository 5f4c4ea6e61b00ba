/*
 * Gives each game's logs consecutive ids and stores them by one of two paths. With a Group open,
 * Append only collects entries, and Submit hands them to the LogWriter; otherwise the log goes
 * into the database at once, in a transaction. Next ids not yet committed wait in `pending`, and
 * Settle or a transaction's ending moves them to `nextIds` on success and drops them on failure.
 * Ordinary writes run Drain first, so they wait for the writer's groups.
 */
#include "GameLog.h"

#include "Clock.h"

#include <QtCore/QMetaObject>
#include <algorithm>
#include <iostream>
#include <limits>

namespace talemoot::server {

GameLog::GameLog(Database& db)
    : database(db) {
    writer = std::make_unique<LogWriter>(
        database.File().toStdString(), database.AutoCheckpoint(), [&db] { db.Written(); },
        [this] {
            // One report at a time is on its way; it takes in everything ended by then.
            if (!reportDue.exchange(true)) {
                // Queued, so Settle runs in the receiver's thread, where the id maps are used
                // without a lock.
                QMetaObject::invokeMethod(
                    &receiver, [this] { Settle(); }, Qt::QueuedConnection);
            }
        });
    database.BeforeWriting([this] { Drain(); });
}

GameLog::~GameLog() {
    // The hook captures this object, so it is cleared first. The writer then ends while `receiver`
    // and `reportDue`, which its callback uses, still exist.
    database.BeforeWriting({});
    writer.reset();
}

GameLog::Group::Group(GameLog& gameLog)
    : log(gameLog) {
    log.group = this;
}

GameLog::Group::~Group() {
    log.group = nullptr;
    if (submitted) {
        return;
    }
    // Puts back what stood before the group's first log of each game: if `pending` said 8 and the
    // group took 8 and 9, 8 is next again.
    for (auto& [gameId, before] : touched) {
        if (before) {
            log.pending.insert_or_assign(gameId, *before);
        } else {
            log.pending.erase(gameId);
        }
    }
}

uint64_t GameLog::Group::Submit() {
    submitted = true;
    if (entries.empty()) {
        return log.submitted;
    }
    log.submitted = log.writer->Submit(std::move(entries));
    InFlight& sent = log.inFlight.emplace_back(InFlight{log.submitted, {}});
    for (const auto& [gameId, before] : touched) {
        Taken& taken = log.pending[gameId];
        // Until now the group number was 0, which Settle passes over. With it set, Settle can drop
        // the entry once this group ends, unless a newer group has taken more ids by then.
        taken.group = log.submitted;
        sent.nextIds.emplace_back(gameId, taken.next);
    }
    return log.submitted;
}

void GameLog::Drain() {
    if (!Writing()) {
        return;
    }
    writer->Wait();
    // Settles directly instead of waiting for the queued report, which may still run later and
    // repeat the same committed number to `onEnded`.
    Settle();
}

void GameLog::Settle() {
    // Cleared first, so that a transaction ending from here on reports again.
    reportDue = false;
    const LogWriter::Ended state = writer->State();
    // Oldest first, so when two groups hold logs of one game the later, higher next id is the one
    // that stays.
    for (; !inFlight.empty() && inFlight.front().group <= state.committed; inFlight.pop_front()) {
        for (const auto& [gameId, next] : inFlight.front().nextIds) {
            nextIds.insert_or_assign(gameId, next);
        }
    }
    if (state.failed) {
        inFlight.clear();
    }
    // What committed is in nextIds now; on failure, the ids the rest took are free again.
    std::erase_if(pending, [&](const auto& entry) {
        return entry.second.group != 0 && (entry.second.group <= state.committed || state.failed);
    });
    // Never moves back: if 4 of 6 groups committed and the rest failed, `ended` becomes 6 below,
    // and a later state still saying 4 must not lower it.
    ended = std::max(ended, state.committed);
    if (state.failed) {
        std::cerr << "game channel logs failed: " << state.error << std::endl;
        ended = submitted;
        writer->Resume();
    }
    if (onEnded) {
        onEnded(state.committed, state.failed);
    }
}

int32_t GameLog::NextId(const QString& gameId) {
    if (group == nullptr) {
        Drain();
    }
    // Looked up before `nextIds`, because ids taken but not committed lie beyond the committed
    // ones.
    if (const auto taken = pending.find(gameId); taken != pending.end()) {
        return taken->second.next;
    }
    if (const auto known = nextIds.find(gameId); known != nextIds.end()) {
        return known->second;
    }
    // Only this class stores logs, and what has not committed is in `pending`: the store
    // holds the committed logs of this game.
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
    if (group != nullptr) {
        // Only the group's first log of a game records the earlier state; a later one would record
        // the group's own ids, and the destructor would then restore too much.
        if (std::ranges::find(group->touched, gameId, &decltype(group->touched)::value_type::first) ==
            group->touched.end()) {
            const auto before = pending.find(gameId);
            group->touched.emplace_back(gameId, before != pending.end() ? std::optional(before->second)
                                                                        : std::nullopt);
        }
        pending.insert_or_assign(gameId, Taken{log.log_id + 1, 0});
        group->entries.push_back(LogWriter::Entry{std::move(log.game_id), log.log_id, json,
                                                  std::move(log.player_id), log.created_at});
        return json;
    }
    // Stored only with its author's last-seen time, so that a log is never stored unannounced.
    Database::Transaction transaction(database);
    database.Run(QStringLiteral("INSERT INTO logs (game_id, log_id, json) VALUES (?, ?, ?)"),
                 {gameId, log.log_id, QString::fromStdString(json)});
    database.Run(QStringLiteral("UPDATE members SET last_seen_at = ? WHERE game_id = ? AND player_id = ?"),
                 {static_cast<qint64>(log.created_at), gameId, QString::fromStdString(log.player_id)});
    // One callback serves all of a game's logs in a transaction, as it reads the next id when it
    // runs. After logs 7 and 8, a commit sets 9, while a rollback leaves 7 free.
    if (!pending.contains(gameId)) {
        database.WhenEnded([this, gameId](bool committed) {
            if (const auto taken = pending.find(gameId); taken != pending.end()) {
                if (committed) {
                    nextIds.insert_or_assign(gameId, taken->second.next);
                }
                pending.erase(taken);
            }
        });
    }
    pending.insert_or_assign(gameId, Taken{log.log_id + 1, 0});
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
    const auto known = nextIds.find(gameId);
    // Keeps out rows the writer has committed but Settle has not taken in yet.
    const qint64 before = known != nextIds.end() ? known->second : std::numeric_limits<qint64>::max();
    // One more than the limit, to know whether more follow.
    Database::Rows rows = database.Run(QStringLiteral("SELECT log_id, json FROM logs WHERE game_id = ? AND"
                                                      " log_id > ? AND log_id < ? ORDER BY log_id LIMIT ?"),
                                       {gameId, afterId, before, static_cast<qint64>(limit) + 1});
    Batch batch;
    std::size_t bytes = 0;
    while (rows.Next()) {
        std::string json = rows.Value(1).toString().toStdString();
        // The first log skips the byte check, so one longer than `maxBytes` still gets through.
        // With a `maxBytes` of 100 and logs of 60 and 50 bytes, the second is left for later and
        // `more` is set.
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
