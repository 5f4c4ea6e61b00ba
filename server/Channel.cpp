#include "Channel.h"

#include "ChannelMessage.h"
#include "sync/JsonFields.h"
#include "util/NumberText.h"

#include <QtCore/QUrlQuery>
#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace talemoot::server {
namespace {

// Close codes are plain numbers here: ours lie outside Qt's enumeration of them.
constexpr quint16 goingAway = QWebSocketProtocol::CloseCodeGoingAway;
// The close code for a failed sign-in or membership check.
constexpr quint16 accessClosed = 4001;

constexpr qint64 socketMessageLimit = 8 * 1024 * 1024;
constexpr int32_t batchSize = 100;

const QString pong = QStringLiteral("\"pong\"");
const QString logAdded = QStringLiteral("\"Log added\"");
const QString idTaken = QStringLiteral("\"Log_id already exists\"");
const QString beginSending = QStringLiteral("\"Begin Sending Logs\"");
const QString doneSending = QStringLiteral("\"Done Sending Logs\"");

// Qt 6.4 takes a close code only as a QWebSocketProtocol::CloseCode. That enumeration has no
// fixed type and names 1000-1015, so its values end at 1023, short of the codes 4000-4999 the
// protocol leaves to applications (Qt holds the codes it receives in it all the same). With no
// other form to hand Qt a code, this cast is the one place a code becomes a CloseCode; it is
// never kept in one.
void CloseWith(QWebSocket& socket, quint16 code, const QString& reason) {
    socket.close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
}

QString Query(const QUrlQuery& query, const QString& key) {
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

void Refuse(QWebSocket& socket, const std::string& text) {
    nlohmann::ordered_json reply;
    reply["message"] = text;
    socket.sendTextMessage(QString::fromStdString(JsonFields::Dump(reply)));
}

// The form of a batch of logs, written from the stored texts without reading them again.
QString Batch(const std::vector<GameLog::Stored>& logs) {
    std::string batch = "{\"logs\":[";
    for (std::size_t i = 0; i < logs.size(); ++i) {
        batch += (i == 0 ? "" : ",") + logs[i].json;
    }
    return QString::fromStdString(batch + "]}");
}

} // namespace

Channel::Channel(Accounts& accountStore, Members& memberStore, GameLog& gameLog)
    : accounts(accountStore)
    , members(memberStore)
    , log(gameLog) {}

Channel::~Channel() {
    for (const auto& connection : connections) {
        connection->socket->disconnect();
        connection->socket->abort();
        delete connection->socket;
    }
}

void Channel::Accept(std::unique_ptr<QWebSocket> owned) {
    QWebSocket* socket = owned.release();
    socket->setMaxAllowedIncomingMessageSize(socketMessageLimit);
    socket->setMaxAllowedIncomingFrameSize(socketMessageLimit);
    // Queued, so that a connection never leaves the list while one of its messages is handled.
    QObject::connect(
        socket, &QWebSocket::disconnected, socket, [this, socket] { Forget(socket); }, Qt::QueuedConnection);

    const QUrl url = socket->requestUrl();
    const QUrlQuery query(url);
    auto connection = std::make_unique<Connection>(Connection{socket, Query(query, QStringLiteral("game_id")),
                                                              Query(query, QStringLiteral("player_id"))});
    const QString token = Query(query, QStringLiteral("token"));
    Connection& added = *connections.emplace_back(std::move(connection));
    QString refusal;
    try {
        if (url.path() != QStringLiteral("/prod")) {
            refusal = QStringLiteral("There is no game channel at that address.");
        } else if (!accounts.Authenticate(added.playerId, token)) {
            refusal = QStringLiteral("Not signed in.");
        } else if (!members.IsMember(added.gameId, added.playerId)) {
            refusal = QStringLiteral("Not a member of this game.");
        } else {
            members.MarkRead(added.gameId, added.playerId);
        }
    } catch (const std::exception& error) {
        std::cerr << "game channel check failed: " << error.what() << std::endl;
        refusal = QStringLiteral("Server error.");
    }
    if (!refusal.isEmpty()) {
        added.open = false;
        CloseWith(*socket, accessClosed, refusal);
        return;
    }
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                     [this, socket](const QString& message) {
                         if (Connection* sender = Find(socket); sender != nullptr && sender->open) {
                             Receive(*sender, message);
                         }
                     });
}

void Channel::CloseAll() {
    Close([](const Connection&) { return true; }, goingAway, QStringLiteral("The server is stopping."));
}

void Channel::LogStored(const QString& gameId, const std::string& json) {
    Broadcast(gameId, json, nullptr);
}

void Channel::AccessEnded(const QString& gameId, const QString& playerId, const QString& reason) {
    Close(
        [&](const Connection& connection) {
            return connection.gameId == gameId && (playerId.isEmpty() || connection.playerId == playerId);
        },
        accessClosed, reason);
}

void Channel::Close(const std::function<bool(const Connection&)>& which, quint16 code,
                    const QString& reason) {
    // A close may report the disconnection at once, which drops the connection from the list.
    std::vector<QWebSocket*> closing;
    for (const auto& connection : connections) {
        if (connection->open && which(*connection)) {
            connection->open = false;
            closing.push_back(connection->socket);
        }
    }
    for (QWebSocket* socket : closing) {
        CloseWith(*socket, code, reason);
    }
}

void Channel::Receive(Connection& connection, const QString& message) {
    try {
        Handle(connection, message.toStdString());
    } catch (const std::exception& error) {
        std::cerr << "game channel message failed: " << error.what() << std::endl;
        Refuse(*connection.socket, "Server error.");
    }
}

void Channel::Handle(Connection& connection, const std::string& text) {
    std::visit(
        [&](auto&& read) {
            using Read = std::decay_t<decltype(read)>;
            if constexpr (std::is_same_v<Read, ChannelMessage::Ping>) {
                connection.socket->sendTextMessage(pong);
            } else if constexpr (std::is_same_v<Read, ChannelMessage::LogsRequest>) {
                SendLogs(connection, read.lastLogId);
            } else if constexpr (std::is_same_v<Read, Log>) {
                Store(connection, std::move(read));
            } else {
                Refuse(*connection.socket, read.text);
            }
        },
        ChannelMessage::Read(text));
}

void Channel::SendLogs(Connection& connection, int32_t lastLogId) {
    // Listening first: no log stored from here on can be missed.
    connection.listening = true;
    connection.socket->sendTextMessage(beginSending);
    for (int32_t after = lastLogId;;) {
        const auto logs = log.After(connection.gameId, after, batchSize);
        if (!logs.empty()) {
            connection.socket->sendTextMessage(Batch(logs));
            after = logs.back().id;
        }
        if (logs.size() < static_cast<std::size_t>(batchSize)) {
            break;
        }
    }
    connection.socket->sendTextMessage(doneSending);
}

void Channel::Store(Connection& connection, Log incoming) {
    if (QString::fromStdString(incoming.game_id) != connection.gameId) {
        Refuse(*connection.socket, "This connection is for another game.");
        return;
    }
    if (QString::fromStdString(incoming.player_id) != connection.playerId) {
        Refuse(*connection.socket, "A log's player_id must be the connected player's.");
        return;
    }
    const int32_t next = log.NextId(connection.gameId);
    if (incoming.log_id < next) {
        connection.socket->sendTextMessage(idTaken);
        return;
    }
    if (incoming.log_id > next) {
        Refuse(*connection.socket, "The next log_id is " + NumberText::Format(next) + ".");
        return;
    }
    const std::string json = log.Append(std::move(incoming));
    connection.socket->sendTextMessage(logAdded);
    Broadcast(connection.gameId, json, &connection);
}

void Channel::Forget(QWebSocket* socket) {
    const auto found = std::ranges::find(connections, socket, &Connection::socket);
    if (found == connections.end()) {
        return;
    }
    if ((*found)->open) {
        try {
            members.MarkRead((*found)->gameId, (*found)->playerId);
        } catch (const std::exception& error) {
            std::cerr << "game channel close failed: " << error.what() << std::endl;
        }
    }
    connections.erase(found);
    socket->deleteLater();
}

void Channel::Broadcast(const QString& gameId, const std::string& json, const Connection* sender) {
    const QString batch = Batch({GameLog::Stored{0, json}});
    for (const auto& connection : connections) {
        if (connection->open && connection->gameId == gameId &&
            (connection->listening || connection.get() == sender)) {
            connection->socket->sendTextMessage(batch);
        }
    }
}

Channel::Connection* Channel::Find(const QWebSocket* socket) {
    const auto found = std::ranges::find(connections, socket, &Connection::socket);
    return found == connections.end() ? nullptr : found->get();
}

} // namespace talemoot::server
