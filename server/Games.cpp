/*
 * Carries out what players ask of games: creating, listing, joining, leaving, deleting, kicking
 * and passing on the GM role. Operations on an existing membership start with MemberOf, GmOf or
 * GmActsOn, which turn a missing right into a refusal before anything is written. A change of
 * members or GM is stored in one transaction with a server log describing it, and GameEvents hears
 * of that log only after the commit. Operations that answer a game read it afresh through Load, as
 * the asking player sees it.
 */
#include "Games.h"

#include "Clock.h"
#include "Secrets.h"
#include "sync/GamesResponse.h"

#include <algorithm>
#include <vector>

namespace talemoot::server {
namespace {

constexpr qsizetype maxNameLength = 128;
// Games a player may be in at once, created or joined.
constexpr int maxGamesPerPlayer = 1000;

// Also the answer for a game that does not exist, since MemberOf's query cannot tell the two
// apart.
Refusal NotAMember() {
    return {Status::NotFound, QStringLiteral("You are not a member of that game.")};
}

Refusal NotTheGm() {
    return {Status::Forbidden, QStringLiteral("Only the game's GM can do that.")};
}

// Codes are stored in upper case; a phone's keyboard may add a blank before or after one.
QString InviteCodeOf(const QString& typed) {
    return typed.trimmed().toUpper();
}

} // namespace

Games::Games(Database& db, GameLog& gameLog, Members& gameMembers, GameEvents& gameEvents)
    : database(db)
    , log(gameLog)
    , members(gameMembers)
    , events(gameEvents) {}

Result<QByteArray> Games::Create(const QString& playerId, const QString& name) {
    // Blanks alone are no name; a name is kept as it was typed.
    if (name.trimmed().isEmpty()) {
        return Refusal{Status::BadRequest, QStringLiteral("A game needs a name.")};
    }
    // Counted in UTF-16 code units, as the devices count.
    if (name.size() > maxNameLength) {
        return Refusal{Status::BadRequest, QStringLiteral("A game name can be at most 128 characters.")};
    }
    if (auto refusal = RoomForAnother(playerId)) {
        return *refusal;
    }
    const QString gameId = Secrets::RandomId(12);
    // The game, its first member and the log of their arrival are stored together; an exception
    // before Commit rolls all of it back, so no game is left without its GM as a member.
    Database::Transaction transaction(database);
    database.Run(QStringLiteral("INSERT INTO games (id, name, invite_code, dm_player_id, created_at)"
                                " VALUES (?, ?, ?, ?, ?)"),
                 {gameId, name, NewInviteCode(), playerId, Clock::NowMs()});
    const std::string json = AddMember(gameId, playerId);
    transaction.Commit();
    // Published after the commit, so devices never hear of a log that was rolled back.
    events.LogStored(gameId, json);
    return Json(gameId, playerId);
}

QByteArray Games::Mine(const QString& playerId) {
    Database::Rows rows =
        database.Run(QStringLiteral("SELECT g.id FROM games g JOIN members m ON m.game_id = g.id"
                                    " WHERE m.player_id = ? ORDER BY g.created_at, g.id"),
                     {playerId});
    GamesResponse response;
    while (rows.Next()) {
        // Load runs other statements while `rows` is still being read. A game it no longer finds
        // is left out of the list.
        if (auto game = Load(rows.Value(0).toString(), playerId)) {
            response.games.push_back(std::move(*game));
        }
    }
    return QByteArray::fromStdString(response.ToJson());
}

Result<QByteArray> Games::Join(const QString& playerId, const QString& inviteCode) {
    const QString gameId =
        database.One(QStringLiteral("SELECT id FROM games WHERE invite_code = ?"), {InviteCodeOf(inviteCode)})
            .toString();
    // Without a matching row, One answers an invalid value, whose string is empty.
    if (gameId.isEmpty()) {
        return Refusal{Status::NotFound, QStringLiteral("No game has that invite code.")};
    }
    // Joining again is no error: a member gets the game's JSON without a second log, and the limit
    // on games is not checked.
    if (!members.IsMember(gameId, playerId)) {
        if (auto refusal = RoomForAnother(playerId)) {
            return *refusal;
        }
        Database::Transaction transaction(database);
        const std::string json = AddMember(gameId, playerId);
        transaction.Commit();
        events.LogStored(gameId, json);
    }
    return Json(gameId, playerId);
}

Result<Done> Games::Leave(const QString& playerId, const QString& gameId) {
    const auto gm = MemberOf(gameId, playerId);
    if (!gm.Ok()) {
        return gm.Refused();
    }
    // Refused so that the game's `dm_player_id` keeps naming one of its members.
    if (gm.Value() == playerId) {
        return Refusal{
            Status::Forbidden,
            QStringLiteral("The GM can't leave the game: make another player GM or delete the game.")};
    }
    RemoveMember(gameId, playerId, playerId);
    // Follows RemoveMember, which has already committed and published the `remove_player` log.
    events.AccessEnded(gameId, playerId, QStringLiteral("You left this game."));
    return Done{};
}

Result<Done> Games::Delete(const QString& playerId, const QString& gameId) {
    if (const auto gm = GmOf(gameId, playerId); !gm.Ok()) {
        return gm.Refused();
    }
    database.Run(QStringLiteral("DELETE FROM games WHERE id = ?"), {gameId});
    // Drops the kept next id only after the DELETE, so that a statement that throws leaves it in
    // place.
    log.Forget(gameId);
    // The empty player id ends access for every player of the game.
    events.AccessEnded(gameId, QString(), QStringLiteral("This game has been deleted."));
    return Done{};
}

Result<QByteArray> Games::Kick(const QString& playerId, const QString& gameId, const QString& kickedId) {
    if (const auto allowed =
            GmActsOn(playerId, gameId, kickedId, QStringLiteral("The GM can't kick themself."));
        !allowed.Ok()) {
        return allowed.Refused();
    }
    // The GM is passed as the cause, so the log names them as its author and the kicked player as
    // its value.
    RemoveMember(gameId, kickedId, playerId);
    events.AccessEnded(gameId, kickedId, QStringLiteral("You were removed from this game."));
    return Json(gameId, playerId);
}

Result<QByteArray> Games::ChangeGm(const QString& playerId, const QString& gameId, const QString& newGmId) {
    // Also makes sure that the new GM is a member, which the later rights checks depend on: GmOf
    // finds a GM only through their row in `members`.
    if (const auto allowed = GmActsOn(playerId, gameId, newGmId, QStringLiteral("You are already the GM."));
        !allowed.Ok()) {
        return allowed.Refused();
    }
    Database::Transaction transaction(database);
    database.Run(QStringLiteral("UPDATE games SET dm_player_id = ? WHERE id = ?"), {newGmId, gameId});
    // Written in the same transaction as the UPDATE, so the stored GM and the log that tells
    // devices of the change cannot differ. The author is the GM who hands over the role.
    const std::string json = log.AppendServerLog(gameId, playerId, "dm_player_id", newGmId.toStdString());
    transaction.Commit();
    events.LogStored(gameId, json);
    return Json(gameId, playerId);
}

std::optional<Refusal> Games::RoomForAnother(const QString& playerId) {
    const int games =
        database.One(QStringLiteral("SELECT COUNT(*) FROM members WHERE player_id = ?"), {playerId}).toInt();
    // With 999 games one more is allowed; with 1,000 it is refused.
    if (games < maxGamesPerPlayer) {
        return std::nullopt;
    }
    return Refusal{
        Status::Forbidden,
        QStringLiteral("You are in 1,000 games, the most a player can be in: leave or delete one first.")};
}

Result<QString> Games::MemberOf(const QString& gameId, const QString& playerId) {
    // One query answers both questions: the join yields a row only if the game exists and the
    // player is in it, and that row holds the GM's id.
    const QVariant gm =
        database.One(QStringLiteral("SELECT g.dm_player_id FROM games g JOIN members m"
                                    " ON m.game_id = g.id WHERE g.id = ? AND m.player_id = ?"),
                     {gameId, playerId});
    if (!gm.isValid()) {
        return NotAMember();
    }
    return gm.toString();
}

Result<QString> Games::GmOf(const QString& gameId, const QString& playerId) {
    auto gm = MemberOf(gameId, playerId);
    // A refusal from MemberOf passes through unchanged, so an outsider gets NotFound and only a
    // member who is not the GM gets Forbidden.
    if (gm.Ok() && gm.Value() != playerId) {
        return NotTheGm();
    }
    return gm;
}

Result<Done> Games::GmActsOn(const QString& playerId, const QString& gameId, const QString& otherId,
                             const QString& onSelf) {
    if (const auto gm = GmOf(gameId, playerId); !gm.Ok()) {
        return gm.Refused();
    }
    // Checked before membership, because the GM is a member too and would pass that check.
    if (otherId == playerId) {
        return Refusal{Status::BadRequest, onSelf};
    }
    if (!members.IsMember(gameId, otherId)) {
        return Refusal{Status::NotFound, QStringLiteral("That player is not a member of the game.")};
    }
    return Done{};
}

// Opens no transaction and publishes nothing: the caller must hold a transaction around it, and
// passes the returned JSON to LogStored after committing.
std::string Games::AddMember(const QString& gameId, const QString& playerId) {
    // The row comes before the log, because Append also updates the author's last-seen time in it.
    database.Run(QStringLiteral("INSERT INTO members (game_id, player_id) VALUES (?, ?)"),
                 {gameId, playerId});
    const QString name =
        database.One(QStringLiteral("SELECT name FROM players WHERE id = ?"), {playerId}).toString();
    // The value is the player's id, a comma and their name, such as "p1,Ann".
    const std::string json = log.AppendServerLog(gameId, playerId, "add_player",
                                                 playerId.toStdString() + "," + name.toStdString());
    // The player's own arrival is not news to them.
    members.MarkRead(gameId, playerId);
    return json;
}

// Unlike AddMember, this holds its own transaction and publishes the log itself.
void Games::RemoveMember(const QString& gameId, const QString& playerId, const QString& causedBy) {
    Database::Transaction transaction(database);
    database.Run(QStringLiteral("DELETE FROM members WHERE game_id = ? AND player_id = ?"),
                 {gameId, playerId});
    // When a player leaves, the author is the member just deleted, and the last-seen UPDATE in
    // Append simply matches no row.
    const std::string json = log.AppendServerLog(gameId, causedBy, "remove_player", playerId.toStdString());
    transaction.Commit();
    events.LogStored(gameId, json);
}

std::optional<Game> Games::Load(const QString& gameId, const QString& forPlayer) {
    Database::Rows row = database.Run(
        QStringLiteral("SELECT name, invite_code, dm_player_id, created_at FROM games WHERE id = ?"),
        {gameId});
    if (!row.Next()) {
        return std::nullopt;
    }
    Game game;
    game.id = gameId.toStdString();
    game.name = row.Value(0).toString().toStdString();
    game.invite_code = row.Value(1).toString().toStdString();
    game.dm_player_id = row.Value(2).toString().toStdString();
    game.created_at = row.Value(3).toLongLong();
    Database::Rows rows =
        database.Run(QStringLiteral("SELECT m.player_id, p.name, m.last_seen_at, m.read_logs"
                                    " FROM members m JOIN players p ON p.id = m.player_id"
                                    " WHERE m.game_id = ? ORDER BY m.rowid"),
                     {gameId});
    // Ids start at 0 and have no gaps, so the next id is also the number of logs. Outside a group,
    // NextId first waits for logs handed to the writer.
    const int32_t stored = log.NextId(gameId);
    while (rows.Next()) {
        const QString id = rows.Value(0).toString();
        game.players.push_back(
            Player{id.toStdString(), rows.Value(1).toString().toStdString(), rows.Value(2).toLongLong()});
        if (id == forPlayer) {
            // With a next id of 12 and 9 logs read, 3 are unread; the count never goes below 0.
            game.unread_count = std::max(0, stored - rows.Value(3).toInt());
        }
    }
    return game;
}

QByteArray Games::Json(const QString& gameId, const QString& forPlayer) {
    const auto game = Load(gameId, forPlayer);
    // Empty when the game is not found.
    return game ? QByteArray::fromStdString(game->ToJson()) : QByteArray();
}

QString Games::NewInviteCode() {
    for (;;) {
        QString code = Secrets::InviteCode();
        // An invalid value means that no game has the code; otherwise another is drawn.
        if (!database.One(QStringLiteral("SELECT 1 FROM games WHERE invite_code = ?"), {code}).isValid()) {
            return code;
        }
    }
}

} // namespace talemoot::server
