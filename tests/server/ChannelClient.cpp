#include "ChannelClient.h"

#include "TestServer.h"
#include "Wait.h"

#include <QtCore/QUrlQuery>

namespace talemoot::server::testing {

bool ChannelClient::Open(TestServer& server, const QString& gameId, const Account& account) {
    return Open(server, gameId, account.id, account.token);
}

bool ChannelClient::Open(TestServer& server, const QString& gameId, const QString& playerId,
                         const QString& token) {
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket, [this](const QString& message) {
        if (handler) {
            handler(message);
        } else {
            messages.push_back(message);
        }
    });
    QObject::connect(&socket, &QWebSocket::disconnected, &socket, [this] {
        closed = true;
        closeCode = static_cast<int>(socket.closeCode());
        closeReason = socket.closeReason();
    });
    QUrl url(server.WebSocketUrl());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("game_id"), gameId);
    query.addQueryItem(QStringLiteral("token"), token);
    query.addQueryItem(QStringLiteral("player_id"), playerId);
    url.setQuery(query);
    socket.open(url);
    return WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState || closed; }) && !closed;
}

void ChannelClient::Send(const QString& text) {
    socket.sendTextMessage(text);
}

std::optional<QString> ChannelClient::Next(int timeoutMs) {
    if (!WaitUntil([&] { return !messages.empty(); }, timeoutMs)) {
        return std::nullopt;
    }
    QString message = messages.front();
    messages.pop_front();
    return message;
}

std::optional<std::vector<QString>> ChannelClient::GetLogs(int lastLogId) {
    Send(QStringLiteral("{\"action\":\"get_logs\",\"last_log_id\":%1}").arg(lastLogId));
    if (Next() != QStringLiteral("\"Begin Sending Logs\"")) {
        return std::nullopt;
    }
    std::vector<QString> batches;
    for (auto message = Next(); message; message = Next()) {
        if (*message == QStringLiteral("\"Done Sending Logs\"")) {
            return batches;
        }
        batches.push_back(*message);
    }
    return std::nullopt;
}

bool ChannelClient::Quiet(int ms) {
    return !WaitUntil([&] { return !messages.empty(); }, ms);
}

bool ChannelClient::WaitClosed(int timeoutMs) {
    return WaitUntil([&] { return closed; }, timeoutMs);
}

} // namespace talemoot::server::testing
