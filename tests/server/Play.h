#pragma once

#include "TestServer.h"
#include "sync/Game.h"
#include "sync/Log.h"

#include <QtCore/QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talemoot::server::testing {

// Creates a game and reads the reply as the app reads it; fails the test otherwise.
Game CreateGame(TestServer& server, const Account& gm, const QString& name = QStringLiteral("Crypt"));
Game JoinGame(TestServer& server, const Account& player, const Game& game);
// The game as the player's games list shows it, when listed.
std::optional<Game> Listed(TestServer& server, const Account& player, const std::string& gameId);

// A log holding one record of the keys and values, in their order.
QString RecordLog(const std::string& gameId, const QString& playerId, int32_t logId,
                  const std::vector<std::pair<std::string, std::string>>& pairs);
// A log holding one chat record, as the app sends it.
QString ChatLog(const std::string& gameId, const QString& playerId, int32_t logId,
                const std::string& message = "hello");
// Every log in the batches, in order; fails the test for a batch the app cannot read.
std::vector<Log> ReadBatches(const std::vector<QString>& batches);

} // namespace talemoot::server::testing
