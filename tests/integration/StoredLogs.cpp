/*
 * Fetches a game's logs straight from the server, past the client code under test. StoredLogs()
 * signs in for a token and player id, opens a web socket with both, asks for the logs and collects
 * messages until the server says it is done; the batches are parsed at the end. Each wait that
 * fails is reported as a test failure and gives an empty result.
 */
#include "StoredLogs.h"

#include "server/Play.h"
#include "server/TestServer.h"
#include "server/Wait.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtWebSockets/QWebSocket>
#include <gtest/gtest.h>

namespace talemoot::integration {

namespace {

using server::testing::WaitUntil;

// Without this a "&" or "+" in a password or token would change the query.
QString Escaped(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

std::optional<server::testing::Account> SignIn(quint16 port, const QString& email, const QString& password) {
    QNetworkAccessManager network;
    // Both values go into one arg() call on purpose: "@" is escaped to "%40", which a further
    // arg() would take for a place marker.
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/prod/auth/signin?email=%2&password=%3")
                       .arg(port)
                       .arg(Escaped(email), Escaped(password)));
    QNetworkReply* reply = network.post(QNetworkRequest(url), QByteArray());
    const bool finished = WaitUntil([&] { return reply->isFinished(); });
    const QByteArray body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    if (!finished || status != 200) {
        ADD_FAILURE() << "sign-in " << status << ": " << body.toStdString();
        return std::nullopt;
    }
    return server::testing::TestServer::ReadAccount(body);
}

} // namespace

std::vector<Log> StoredLogs(quint16 port, const QString& email, const QString& password,
                            const QString& gameId) {
    const auto account = SignIn(port, email, password);
    if (!account) {
        return {};
    }
    QWebSocket socket;
    std::vector<QString> messages;
    bool done = false;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString& message) {
        // The markers arrive as JSON strings, so their quotes are part of the text compared.
        if (message == QStringLiteral("\"Done Sending Logs\"")) {
            done = true;
        } else if (message != QStringLiteral("\"Begin Sending Logs\"")) {
            messages.push_back(message);
        }
    });
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/prod?game_id=%2&token=%3&player_id=%4")
                         .arg(port)
                         .arg(Escaped(gameId), Escaped(account->token), Escaped(account->id))));
    if (!WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; })) {
        ADD_FAILURE() << "the channel did not open";
        return {};
    }
    // An id of -1 lies before the first log, so the whole history comes.
    socket.sendTextMessage(QStringLiteral("{\"action\":\"get_logs\",\"last_log_id\":-1}"));
    if (!WaitUntil([&] { return done; })) {
        ADD_FAILURE() << "the logs did not come";
        return {};
    }
    socket.close();
    return server::testing::ReadBatches(messages);
}

} // namespace talemoot::integration
