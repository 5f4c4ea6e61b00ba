#include "RestApi.h"

#include <QtHttpServer/QHttpServerResponder>
#include <iostream>

namespace talemoot::server {
namespace {

const QString prefix = QStringLiteral("/prod/");

QString Value(const QUrlQuery& query, const char* key) {
    return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// The reply of an operation whose success carries no body.
Result<QByteArray> Empty(const Result<Done>& done) {
    if (!done.Ok()) {
        return done.Refused();
    }
    return QByteArray();
}

void Write(QHttpServerResponder responder, const Result<QByteArray>& result) {
    if (result.Ok()) {
        responder.write(result.Value(), QByteArrayLiteral("application/json"), Status::Ok);
    } else {
        responder.write(result.Refused().text.toUtf8(), QByteArrayLiteral("text/plain; charset=utf-8"),
                        result.Refused().status);
    }
}

} // namespace

RestApi::RestApi(Accounts& accountStore, Games& gameStore, QByteArray version)
    : accounts(accountStore)
    , games(gameStore)
    , versionDocument(std::move(version)) {
    AddRoutes();
}

bool RestApi::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Taken without an answer, an upgrade goes on to the game channel.
    if (request.value(QByteArrayLiteral("upgrade"))
            .compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    Result<QByteArray> result = Refusal{Status::InternalServerError, QStringLiteral("Server error.")};
    try {
        result = Answer(request);
    } catch (const std::exception& error) {
        // The path only: the query may hold a password or a token.
        std::cerr << "request to " << request.url().path().toStdString() << " failed: " << error.what()
                  << std::endl;
    }
    Write(makeResponder(request, socket), result);
    return true;
}

void RestApi::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    Write(makeResponder(request, socket), Refusal{Status::NotFound, QStringLiteral("Not found.")});
}

Result<QByteArray> RestApi::Answer(const QHttpServerRequest& request) {
    const QString path = request.url().path();
    if (!path.startsWith(prefix)) {
        return Refusal{Status::NotFound, QStringLiteral("Not found.")};
    }
    const QString operation = path.mid(prefix.size());
    const auto found = routes.find({request.method(), operation});
    if (found != routes.end()) {
        return found->second(request.query());
    }
    for (const auto& [key, handler] : routes) {
        if (key.second == operation) {
            return Refusal{Status::MethodNotAllowed, QStringLiteral("That method is not allowed here.")};
        }
    }
    return Refusal{Status::NotFound, QStringLiteral("Not found.")};
}

void RestApi::Route(Method method, const QString& path, Handler handler) {
    routes[{method, path}] = std::move(handler);
}

void RestApi::RoutePlayer(Method method, const QString& path, PlayerHandler handler) {
    Route(method, path, [this, handler = std::move(handler)](const QUrlQuery& query) -> Result<QByteArray> {
        const QString playerId = Value(query, "player_id");
        if (!accounts.Authenticate(playerId, Value(query, "token"))) {
            return Refusal{Status::Unauthorized, QStringLiteral("Not signed in: please sign in again.")};
        }
        return handler(playerId, query);
    });
}

void RestApi::AddRoutes() {
    Route(Method::Post, QStringLiteral("auth/signup"), [this](const QUrlQuery& query) {
        return accounts.SignUp(Value(query, "email"), Value(query, "password"));
    });
    Route(Method::Post, QStringLiteral("auth/signin"), [this](const QUrlQuery& query) {
        return accounts.SignIn(Value(query, "email"), Value(query, "password"));
    });
    Route(Method::Post, QStringLiteral("auth/verify"), [this](const QUrlQuery& query) {
        return accounts.Verify(Value(query, "email"), Value(query, "verification_token"));
    });
    Route(Method::Post, QStringLiteral("auth/resetpassrequest"), [this](const QUrlQuery& query) {
        return Empty(accounts.RequestPasswordReset(Value(query, "email")));
    });
    Route(Method::Post, QStringLiteral("auth/resetpass"), [this](const QUrlQuery& query) {
        return accounts.ResetPassword(Value(query, "email"), Value(query, "password"),
                                      Value(query, "reset_password_token"));
    });
    Route(Method::Get, QStringLiteral("version"),
          [this](const QUrlQuery&) -> Result<QByteArray> { return versionDocument; });

    RoutePlayer(Method::Post, QStringLiteral("games/"),
                [this](const QString& player, const QUrlQuery& query) {
                    return games.Create(player, Value(query, "name"));
                });
    RoutePlayer(
        Method::Get, QStringLiteral("games/mine"),
        [this](const QString& player, const QUrlQuery&) -> Result<QByteArray> { return games.Mine(player); });
    RoutePlayer(Method::Post, QStringLiteral("games/join"),
                [this](const QString& player, const QUrlQuery& query) {
                    return games.Join(player, Value(query, "invite_code"));
                });
    RoutePlayer(Method::Post, QStringLiteral("games/leave"),
                [this](const QString& player, const QUrlQuery& query) {
                    return Empty(games.Leave(player, Value(query, "game_id")));
                });
    RoutePlayer(Method::Delete, QStringLiteral("games/"),
                [this](const QString& player, const QUrlQuery& query) {
                    return Empty(games.Delete(player, Value(query, "game_id")));
                });
    RoutePlayer(Method::Post, QStringLiteral("games/kick"),
                [this](const QString& player, const QUrlQuery& query) {
                    return games.Kick(player, Value(query, "game_id"), Value(query, "kick_player_id"));
                });
    RoutePlayer(Method::Post, QStringLiteral("games/change_dm"),
                [this](const QString& player, const QUrlQuery& query) {
                    return games.ChangeGm(player, Value(query, "game_id"), Value(query, "new_dm_player_id"));
                });
    RoutePlayer(Method::Post, QStringLiteral("push_token/"),
                [this](const QString& player, const QUrlQuery& query) {
                    return Empty(accounts.AddPushToken(player, Value(query, "push_token")));
                });
    RoutePlayer(Method::Delete, QStringLiteral("push_token/"),
                [this](const QString& player, const QUrlQuery& query) {
                    return Empty(accounts.RemovePushToken(player, Value(query, "push_token")));
                });
}

} // namespace talemoot::server
