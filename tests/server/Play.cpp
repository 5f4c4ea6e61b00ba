#include "Play.h"

#include "sync/GamesResponse.h"

#include <gtest/gtest.h>

namespace talemoot::server::testing {

Game CreateGame(TestServer& server, const Account& gm, const QString& name) {
    const Reply reply = server.Call(gm, "POST", QStringLiteral("games/"), {{QStringLiteral("name"), name}});
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    return Game::FromJson(reply.body.toStdString()).value_or(Game{});
}

Game JoinGame(TestServer& server, const Account& player, const Game& game) {
    const Reply reply =
        server.Call(player, "POST", QStringLiteral("games/join"),
                    {{QStringLiteral("invite_code"), QString::fromStdString(game.invite_code)}});
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    return Game::FromJson(reply.body.toStdString()).value_or(Game{});
}

std::optional<Game> Listed(TestServer& server, const Account& player, const std::string& gameId) {
    const Reply reply = server.Call(player, "GET", QStringLiteral("games/mine"));
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    const auto list = GamesResponse::FromJson(reply.body.toStdString());
    EXPECT_TRUE(list.has_value()) << reply.body.toStdString();
    for (const Game& game : list ? list->games : std::vector<Game>{}) {
        if (game.id == gameId) {
            return game;
        }
    }
    return std::nullopt;
}

QString RecordLog(const std::string& gameId, const QString& playerId, int32_t logId,
                  const std::vector<std::pair<std::string, std::string>>& pairs) {
    ChangeData record;
    for (const auto& [key, value] : pairs) {
        record.Set(key, value);
    }
    Log log;
    log.game_id = gameId;
    log.player_id = playerId.toStdString();
    log.changes.push_back(record);
    log.log_id = logId;
    return QString::fromStdString(log.ToJson());
}

QString ChatLog(const std::string& gameId, const QString& playerId, int32_t logId,
                const std::string& message) {
    return RecordLog(gameId, playerId, logId, {{"type", "chat"}, {"message", message}});
}

std::vector<Log> ReadBatches(const std::vector<QString>& batches) {
    std::vector<Log> logs;
    for (const QString& batch : batches) {
        const auto read = LogsResponse::FromJson(batch.toStdString());
        EXPECT_TRUE(read.has_value()) << batch.toStdString();
        if (read) {
            logs.insert(logs.end(), read->logs.begin(), read->logs.end());
        }
    }
    return logs;
}

} // namespace talemoot::server::testing
