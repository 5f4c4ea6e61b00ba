#pragma once

#include "Database.h"
#include "GameLog.h"
#include "Members.h"
#include "Refusal.h"
#include "sync/Game.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>
#include <string>

namespace talemoot::server {

// What the game channel must hear of membership changes made over REST.
class GameEvents {
public:
    virtual ~GameEvents() = default;
    // A log was stored; its JSON goes to the game's devices.
    virtual void LogStored(const QString& gameId, const std::string& json) = 0;
    // The player (every player when empty) may no longer be connected to the game.
    virtual void AccessEnded(const QString& gameId, const QString& playerId, const QString& reason) = 0;
};

// Games and their members. Every operation is asked for by a signed-in player and checks
// that player's membership or GM rights itself.
class Games {
public:
    Games(Database& database, GameLog& log, Members& members, GameEvents& events);

    // Game operations answer the game's JSON as the asking player sees it.
    Result<QByteArray> Create(const QString& playerId, const QString& name);
    // {"games":[…]}
    QByteArray Mine(const QString& playerId);
    Result<QByteArray> Join(const QString& playerId, const QString& inviteCode);
    Result<Done> Leave(const QString& playerId, const QString& gameId);
    Result<Done> Delete(const QString& playerId, const QString& gameId);
    Result<QByteArray> Kick(const QString& playerId, const QString& gameId, const QString& kickedId);
    Result<QByteArray> ChangeGm(const QString& playerId, const QString& gameId, const QString& newGmId);

private:
    // None while the player may be in one more game.
    std::optional<Refusal> RoomForAnother(const QString& playerId);
    // The game's GM id when the player is a member of it, else a refusal.
    Result<QString> MemberOf(const QString& gameId, const QString& playerId);
    Result<QString> GmOf(const QString& gameId, const QString& playerId);
    // The player is the GM and the other a member besides them; `onSelf` refuses it otherwise.
    Result<Done> GmActsOn(const QString& playerId, const QString& gameId, const QString& otherId,
                          const QString& onSelf);
    // Answers the JSON of the log it stores, for the caller to publish once committed.
    std::string AddMember(const QString& gameId, const QString& playerId);
    void RemoveMember(const QString& gameId, const QString& playerId, const QString& causedBy);
    std::optional<Game> Load(const QString& gameId, const QString& forPlayer);
    QByteArray Json(const QString& gameId, const QString& forPlayer);
    QString NewInviteCode();

    Database& database;
    GameLog& log;
    Members& members;
    GameEvents& events;
};

} // namespace talemoot::server
