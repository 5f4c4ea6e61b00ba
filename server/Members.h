#pragma once

#include "Database.h"
#include "GameLog.h"

#include <QtCore/QString>

namespace talemoot::server {

// Who belongs to which game, and how much of its log each member has seen.
class Members {
public:
    Members(Database& database, GameLog& log);

    bool IsMember(const QString& gameId, const QString& playerId);
    // Everything stored so far counts as seen by the player.
    void MarkRead(const QString& gameId, const QString& playerId);

private:
    Database& database;
    GameLog& log;
};

} // namespace talemoot::server
