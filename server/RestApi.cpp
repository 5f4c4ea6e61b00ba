/*
 * Routes HTTP requests to the account and game operations and writes their answers in the order
 * the requests came. handleRequest copies what it needs and adds it to the connection's Exchange,
 * which runs one piece of work at a time; that work is Dispatch, which finds the handler and
 * passes it a reply function. The handler may call it at once or later, and the call writes the
 * response and starts the next request. WebSocket upgrades leave this path before any routing.
 */
#include "RestApi.h"

#include "AddressKey.h"
#include "HttpReply.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtNetwork/QTcpSocket>
#include <algorithm>
#include <deque>
#include <iostream>
#include <memory>

namespace talemoot::server {
namespace {

const QString prefix = QStringLiteral("/prod/");

// A key that is not in the query gives an empty string, so handlers can't tell a missing parameter
// from an empty one. Percent codes are decoded: "a%40b" becomes "a@b".
QString Value(const QUrlQuery& query, const char* key) {
    return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// The reply of an operation whose success carries no body.
Result<QByteArray> Empty(const Result<Done>& done) {
    if (!done.Ok()) {
        return done.Refused();
    }
    // Becomes a 200 response with an empty body and Content-Length 0.
    return QByteArray();
}

QByteArray Written(const Result<QByteArray>& result) {
    if (result.Ok()) {
        return HttpReply(Status::Ok, QByteArrayLiteral("application/json"), result.Value());
    }
    return HttpReply(result.Refused());
}

// Requests a connection may send ahead of its answers.
constexpr std::size_t maxWaitingRequests = 64;

bool IsUpgrade(const QHttpServerRequest& request) {
    if (request.value(QByteArrayLiteral("upgrade"))
            .compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    // Connection holds a comma-separated list: "keep-alive, Upgrade" splits into "keep-alive" and
    // " Upgrade", hence the trimming and the comparison without case.
    const QList<QByteArray> tokens = request.value(QByteArrayLiteral("connection")).split(',');
    return std::ranges::any_of(tokens, [](const QByteArray& token) {
        return token.trimmed().compare(QByteArrayLiteral("upgrade"), Qt::CaseInsensitive) == 0;
    });
}

// The requests of one connection, each answered in turn; it lives as the socket's child, so
// an answer that comes after the socket has gone goes nowhere.
class Exchange final : public QObject {
public:
    using Work = std::function<void(const Reply<QByteArray>& reply)>;

    // Uses dynamic_cast, since the class has no Q_OBJECT macro for qobject_cast to work with.
    static Exchange* Find(QTcpSocket& socket) {
        for (QObject* child : socket.children()) {
            if (auto* exchange = dynamic_cast<Exchange*>(child)) {
                return exchange;
            }
        }
        return nullptr;
    }

    // Makes the exchange on the connection's first request; the socket owns it from then on.
    // `answering` is copied at that moment, so setting another one later doesn't reach connections
    // that already have an exchange.
    static Exchange& Of(QTcpSocket& socket, const std::function<void(QTcpSocket&, bool)>& answering) {
        Exchange* found = Find(socket);
        return found != nullptr ? *found : *new Exchange(socket, answering);
    }

    void Add(Work work) {
        if (dropped) {
            return;
        }
        // The request being answered is no longer in `waiting`: one in work and 64 waiting are
        // accepted, and the next one drops the connection.
        if (waiting.size() >= maxWaitingRequests) {
            // Far ahead of its answers: a client of ours waits for them. Dropped once the
            // HTTP server is done with the request at hand.
            dropped = true;
            waiting.clear();
            QMetaObject::invokeMethod(
                &socket, [target = &socket] { target->abort(); }, Qt::QueuedConnection);
            return;
        }
        waiting.push_back(std::move(work));
        Next();
    }

private:
    Exchange(QTcpSocket& owner, std::function<void(QTcpSocket&, bool)> tell)
        : QObject(&owner)
        , socket(owner)
        , answering(std::move(tell)) {}

    // Runs waiting work until one leaves its answer for later. `running` keeps an immediate answer
    // from recursing: Answered calls Next, which returns, and the loop here takes the next
    // request, so a long queue doesn't deepen the stack.
    void Next() {
        if (running) {
            return;
        }
        running = true;
        while (!busy && !waiting.empty()) {
            Work work = std::move(waiting.front());
            waiting.pop_front();
            busy = true;
            // Said before the work starts, since an immediate answer says false inside the call;
            // the other way round the connection would stay marked as being answered.
            Tell(true);
            // Each answer counts once, whichever comes first.
            auto answered = std::make_shared<bool>(false);
            // The reply may outlive the exchange, so it holds a QPointer, which turns null when
            // the exchange is deleted. Copies of the reply share `answered`.
            work([self = QPointer<Exchange>(this), answered](const Result<QByteArray>& result) {
                Exchange* exchange = self.data();
                if (exchange != nullptr && !*answered) {
                    *answered = true;
                    exchange->Answered(result);
                }
            });
        }
        running = false;
    }

    // `busy` is cleared before Next, which otherwise would find the exchange still busy and take
    // nothing. Work that never replies thus holds up all later requests of its connection.
    void Answered(const Result<QByteArray>& result) {
        socket.write(Written(result));
        busy = false;
        Tell(false);
        Next();
    }

    void Tell(bool working) {
        if (answering) {
            answering(socket, working);
        }
    }

    QTcpSocket& socket;
    const std::function<void(QTcpSocket&, bool)> answering;
    std::deque<Work> waiting;
    // A request is being answered.
    bool busy = false;
    // Next is taking requests; an answer given at once leaves the next to it.
    bool running = false;
    // Set once and never cleared: requests that still arrive before the queued abort are ignored.
    bool dropped = false;
};

} // namespace

RestApi::RestApi(Accounts& accountStore, Games& gameStore, QByteArray version)
    : accounts(accountStore)
    , games(gameStore)
    , versionDocument(std::move(version)) {
    AddRoutes();
}

bool RestApi::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Taken without an answer, an upgrade goes on to the game channel.
    if (IsUpgrade(request)) {
        // An answer still due would land in the channel's stream.
        delete Exchange::Find(*socket);
        if (upgrading) {
            upgrading(*socket);
        }
        return true;
    }
    // The request is reused for the connection's next one: what is needed is copied.
    Exchange::Of(*socket, answering)
        .Add([this, method = request.method(), path = request.url().path(),
              call = Call{request.query(), AddressKey(request.remoteAddress())}](
                 const Reply<QByteArray>& reply) { Dispatch(method, path, call, reply); });
    // Unknown paths count as handled too: Dispatch refuses them through the exchange, so that
    // their answers also keep their turn.
    return true;
}

void RestApi::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    socket->write(HttpReply(Refusal{Status::NotFound, QStringLiteral("Not found.")}));
}

void RestApi::Dispatch(Method method, const QString& path, const Call& call, const Reply<QByteArray>& reply) {
    const Result<const Handler*> found = Find(method, path);
    if (!found.Ok()) {
        reply(found.Refused());
        return;
    }
    try {
        (*found.Value())(call, reply);
    } catch (const std::exception& error) {
        // The path only: the query may hold a password or a token.
        std::cerr << "request to " << path.toStdString() << " failed: " << error.what() << std::endl;
        // If the handler had already replied before it threw, the exchange ignores this second
        // reply.
        reply(ServerError());
    }
}

// Matches the whole path after the prefix, with no patterns. GET "/prod/games/mine" finds its
// handler, POST to the same path is refused with 405, and "/prod/games" gives 404, because the key
// is "games/" with its slash.
Result<const RestApi::Handler*> RestApi::Find(Method method, const QString& path) const {
    if (!path.startsWith(prefix)) {
        return Refusal{Status::NotFound, QStringLiteral("Not found.")};
    }
    const QString operation = path.mid(prefix.size());
    if (const auto found = routes.find({method, operation}); found != routes.end()) {
        return &found->second;
    }
    for (const auto& [key, handler] : routes) {
        if (key.second == operation) {
            return Refusal{Status::MethodNotAllowed, QStringLiteral("That method is not allowed here.")};
        }
    }
    return Refusal{Status::NotFound, QStringLiteral("Not found.")};
}

void RestApi::Route(Method method, const QString& path, Handler handler) {
    // A second handler for the same method and path would replace the first.
    routes[{method, path}] = std::move(handler);
}

// For handlers that return their result: the reply is given before the call ends. A std::exception
// passes through to Dispatch, which answers it as a server error.
void RestApi::RouteNow(Method method, const QString& path, Now handler) {
    Route(method, path, [handler = std::move(handler)](const Call& call, const Reply<QByteArray>& reply) {
        reply(handler(call.query));
    });
}

// Checks the player's id and token before the handler runs, so a refused request never reaches it.
// The handler gets the id that was checked and should act for that one, not for ids read from the
// query, such as `kick_player_id`.
void RestApi::RoutePlayer(Method method, const QString& path, PlayerHandler handler) {
    RouteNow(
        method, path, [this, handler = std::move(handler)](const QUrlQuery& query) -> Result<QByteArray> {
            const QString playerId = Value(query, "player_id");
            if (!accounts.Authenticate(playerId, Value(query, "token"))) {
                return Refusal{Status::Unauthorized, QStringLiteral("Not signed in: please sign in again.")};
            }
            return handler(playerId, query);
        });
}

void RestApi::AddRoutes() {
    // The reply itself is handed on, so the account code can answer after this call has returned.
    Route(Method::Post, QStringLiteral("auth/signup"),
          [this](const Call& call, const Reply<QByteArray>& reply) {
              accounts.SignUp(Value(call.query, "email"), Value(call.query, "password"), reply);
          });
    Route(Method::Post, QStringLiteral("auth/signin"),
          [this](const Call& call, const Reply<QByteArray>& reply) {
              accounts.SignIn(Value(call.query, "email"), Value(call.query, "password"), call.address, reply);
          });
    RouteNow(Method::Post, QStringLiteral("auth/verify"), [this](const QUrlQuery& query) {
        return accounts.Verify(Value(query, "email"), Value(query, "verification_token"));
    });
    // Answers at once, yet uses Route: RouteNow passes on the query alone, and this one also needs
    // the caller's address.
    Route(Method::Post, QStringLiteral("auth/resetpassrequest"),
          [this](const Call& call, const Reply<QByteArray>& reply) {
              reply(Empty(accounts.RequestPasswordReset(Value(call.query, "email"), call.address)));
          });
    Route(Method::Post, QStringLiteral("auth/resetpass"),
          [this](const Call& call, const Reply<QByteArray>& reply) {
              accounts.ResetPassword(Value(call.query, "email"), Value(call.query, "password"),
                                     Value(call.query, "reset_password_token"), reply);
          });
    RouteNow(Method::Get, QStringLiteral("version"),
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
