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
// is status 200 with the reply body; every refusal another status with a short text.
class RestApi final : public QAbstractHttpServer {
public:
    RestApi(Accounts& accounts, Games& games, QByteArray versionDocument);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    using Method = QHttpServerRequest::Method;
    // The reply body of a success.
    using Handler = std::function<Result<QByteArray>(const QUrlQuery& query)>;
    // Handlers that run for the signed-in player only.
    using PlayerHandler = std::function<Result<QByteArray>(const QString& playerId, const QUrlQuery& query)>;

    void Route(Method method, const QString& path, Handler handler);
    void RoutePlayer(Method method, const QString& path, PlayerHandler handler);
    void AddRoutes();
    Result<QByteArray> Answer(const QHttpServerRequest& request);

    Accounts& accounts;
    Games& games;
    QByteArray versionDocument;
    std::map<std::pair<Method, QString>, Handler> routes;
};

} // namespace talemoot::server
