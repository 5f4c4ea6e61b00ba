#pragma once

#include "Accounts.h"
#include "Games.h"
#include "Refusal.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrlQuery>
#include <QtHttpServer/QAbstractHttpServer>
#include <QtHttpServer/QHttpServerRequest>
#include <functional>
#include <map>
#include <utility>

namespace talemoot::server {

// The REST side: every operation under prod/, its parameters in the query string. A success
// is status 200 with the reply body; every refusal another status with a short text. A
// connection's requests are answered in the order they came, also when one of them waits
// for a password check.
class RestApi final : public QAbstractHttpServer {
public:
    RestApi(Accounts& accounts, Games& games, QByteArray versionDocument);

    // Told of each connection that goes on to the game channel.
    std::function<void(QTcpSocket& socket)> upgrading;
    // Told when a connection starts and stops waiting for an answer; meanwhile it is not idle.
    std::function<void(QTcpSocket& socket, bool waiting)> answering;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    using Method = QHttpServerRequest::Method;
    // What a handler is given: the query and the caller's address as the limits count it.
    struct Call {
        QUrlQuery query;
        QString address;
    };
    // Answers the call through the reply, at once or later.
    using Handler = std::function<void(const Call& call, const Reply<QByteArray>& reply)>;
    // Handlers that answer at once.
    using Now = std::function<Result<QByteArray>(const QUrlQuery& query)>;
    // Handlers that run for the signed-in player only, and answer at once.
    using PlayerHandler = std::function<Result<QByteArray>(const QString& playerId, const QUrlQuery& query)>;

    void Route(Method method, const QString& path, Handler handler);
    void RouteNow(Method method, const QString& path, Now handler);
    void RoutePlayer(Method method, const QString& path, PlayerHandler handler);
    void AddRoutes();
    void Dispatch(Method method, const QString& path, const Call& call, const Reply<QByteArray>& reply);
    // The path's handler, or the refusal that answers the call.
    Result<const Handler*> Find(Method method, const QString& path) const;

    Accounts& accounts;
    Games& games;
    QByteArray versionDocument;
    std::map<std::pair<Method, QString>, Handler> routes;
};

} // namespace talemoot::server
