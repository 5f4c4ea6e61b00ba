#include "Channel.h"

#include "ChannelMessage.h"
#include "sync/JsonFields.h"
#include "util/NumberText.h"

#include <QtCore/QTimer>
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

// The close code for a connection that leaves too much unsent.
constexpr quint16 policyViolated = QWebSocketProtocol::CloseCodePolicyViolated;

constexpr qint64 socketMessageLimit = 8 * 1024 * 1024;
constexpr int32_t batchSize = 100;
// A batch of logs ends before it would pass this, far below the devices' 64 MiB message cap.
constexpr std::size_t batchBytes = 4 * 1024 * 1024;
// More of an answer to get_logs is read only while less than this is unsent.
constexpr qint64 inFlightBytes = 4 * 1024 * 1024;
// More unsent than this closes the connection: it is not taking what it is sent.
constexpr qint64 maxUnsentBytes = 16 * 1024 * 1024;
// get_logs requests waiting for their answer beyond these close the connection too.
constexpr std::size_t maxWaitingRequests = 64;
// A connection the server closed is dropped after this long if it has not closed by then.
constexpr int closingMs = 10 * 1000;
// Keys of a "game" record that only the server writes in logs; "players" only the saved
// state holds.
constexpr const char* serverKeys[] = {"dm_player_id", "add_player", "remove_player", "players"};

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
    // A peer that neither answers the close nor reads keeps what is unsent until then.
    QTimer::singleShot(closingMs, &socket, [target = &socket] { target->abort(); });
}

QString Query(const QUrlQuery& query, const QString& key) {
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

// The key of a "game" record of the log that only the server writes, if there is one.
std::optional<std::string> ServerKey(const Log& log) {
    for (const ChangeData& record : log.changes) {
        if (record.Get("type") != "game") {
            continue;
        }
        for (const char* key : serverKeys) {
            if (record.GetProp(key) != nullptr) {
                return key;
            }
        }
    }
    return std::nullopt;
}

// A refusal's reply: its text as the "message".
QString RefusalMessage(const std::string& text) {
    nlohmann::ordered_json reply;
    reply["message"] = text;
    return QString::fromStdString(JsonFields::Dump(reply));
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
    , log(gameLog) {
    log.OnEnded([this](uint64_t committed, bool failed) { Ended(committed, failed); });
    flusher.setSingleShot(true);
    flusher.setInterval(0);
    QObject::connect(&flusher, &QTimer::timeout, &flusher, [this] { Flush(); });
}

Channel::~Channel() {
    log.OnEnded({});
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
    auto connection = std::make_unique<Connection>();
    connection->socket = socket;
    connection->gameId = Query(query, QStringLiteral("game_id"));
    connection->playerId = Query(query, QStringLiteral("player_id"));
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
    QObject::connect(socket, &QWebSocket::bytesWritten, socket, [this, socket] {
        if (Connection* taking = Find(socket); taking != nullptr && taking->open) {
            Serve(*taking);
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
            // Once closed it is sent nothing more, so what it has seen is known now.
            RecordRead(*connection);
            connection->open = false;
            closing.push_back(connection->socket);
        }
    }
    for (QWebSocket* socket : closing) {
        CloseWith(*socket, code, reason);
    }
}

void Channel::Receive(Connection& connection, const QString& message) {
    FlushSoon();
    inbox.push_back(Received{connection.socket, ChannelMessage::Read(message.toStdString())});
}

void Channel::FlushSoon() {
    if (!flusher.isActive()) {
        flusher.start();
    }
}

void Channel::Flush() {
    while (!inbox.empty()) {
        Connection* connection = Find(inbox.front().socket);
        if (connection == nullptr || !connection->open) {
            inbox.pop_front();
            continue;
        }
        if (!std::holds_alternative<ChannelMessage::LogsRequest>(inbox.front().message)) {
            HandleGroup();
            continue;
        }
        // It reads only what has committed: it goes on once the writer has caught up.
        if (log.Writing()) {
            return;
        }
        ChannelMessage::Message request = std::move(inbox.front().message);
        inbox.pop_front();
        try {
            Handle(*connection, std::move(request));
        } catch (const std::exception& error) {
            std::cerr << "game channel message failed: " << error.what() << std::endl;
            Refuse(*connection, "Server error.");
        }
        FlushSent();
    }
}

void Channel::HandleGroup() {
    answers.emplace();
    Waiting& group = waiting.emplace_back();
    try {
        GameLog::Group logs(log);
        while (!inbox.empty()) {
            Connection* connection = Find(inbox.front().socket);
            if (connection != nullptr && connection->open &&
                std::holds_alternative<ChannelMessage::LogsRequest>(inbox.front().message)) {
                break;
            }
            Received received = std::move(inbox.front());
            inbox.pop_front();
            if (connection == nullptr || !connection->open) {
                continue;
            }
            try {
                Handle(*connection, std::move(received.message));
            } catch (const std::exception&) {
                // The message that failed ends the group.
                answers->push_back(Answer{connection, {}, std::nullopt, {}, true});
                throw;
            }
        }
        group.group = logs.Submit();
    } catch (const std::exception& error) {
        std::cerr << "game channel message failed: " << error.what() << std::endl;
        group.group = log.EndedUpTo();
        group.failed = true;
    }
    group.answers = *std::exchange(answers, std::nullopt);
    Deliver();
}

void Channel::Ended(uint64_t committed, bool failed) {
    if (failed) {
        for (Waiting& group : waiting) {
            group.failed = group.failed || group.group > committed;
        }
    }
    Deliver();
    // Not at once: this may be the REST call's wait for the writer, before its own writes.
    if (!inbox.empty()) {
        FlushSoon();
    }
}

void Channel::Deliver() {
    // Sending may close a connection, which reports what it has seen and so may end groups:
    // the loop below goes on with those.
    if (delivering) {
        return;
    }
    delivering = true;
    while (!waiting.empty() && waiting.front().group <= log.EndedUpTo()) {
        const Waiting group = std::move(waiting.front());
        waiting.pop_front();
        for (const Answer& answer : group.answers) {
            if (group.failed && answer.onGroup) {
                if (answer.connection != nullptr) {
                    Refuse(*answer.connection, "Server error.");
                }
                continue;
            }
            if (answer.connection != nullptr) {
                Send(*answer.connection, answer.reply);
            }
            if (answer.stored) {
                Broadcast(answer.gameId, *answer.stored, answer.connection);
            }
        }
    }
    delivering = false;
    FlushSent();
}

void Channel::Handle(Connection& connection, ChannelMessage::Message message) {
    std::visit(
        [&](auto&& read) {
            using Read = std::decay_t<decltype(read)>;
            if constexpr (std::is_same_v<Read, ChannelMessage::Ping>) {
                Send(connection, pong);
            } else if constexpr (std::is_same_v<Read, ChannelMessage::LogsRequest>) {
                SendLogs(connection, read.lastLogId);
            } else if constexpr (std::is_same_v<Read, Log>) {
                Store(connection, std::move(read));
            } else {
                Refuse(connection, read.text);
            }
        },
        std::move(message));
}

void Channel::SendLogs(Connection& connection, int32_t lastLogId) {
    if (connection.requests.size() >= maxWaitingRequests) {
        Close([&](const Connection& each) { return &each == &connection; }, policyViolated,
              QStringLiteral("Too many requests are waiting for their answer."));
        return;
    }
    connection.requests.push_back(lastLogId);
    if (connection.requests.size() == 1) {
        Serve(connection);
    }
}

void Channel::Serve(Connection& connection) {
    try {
        while (connection.open && !connection.requests.empty() &&
               connection.socket->bytesToWrite() < inFlightBytes) {
            if (!connection.sentUpTo) {
                if (!Send(connection, beginSending)) {
                    return;
                }
                connection.sentUpTo = connection.requests.front();
            }
            const GameLog::Batch batch =
                log.After(connection.gameId, *connection.sentUpTo, batchSize, batchBytes);
            if (!batch.logs.empty()) {
                if (!Send(connection, Batch(batch.logs))) {
                    return;
                }
                connection.sentUpTo = batch.logs.back().id;
            }
            if (!batch.more) {
                // Up to the newest log: from here on each new one comes as it is stored.
                if (!Send(connection, doneSending)) {
                    return;
                }
                connection.listening = true;
                connection.requests.pop_front();
                connection.sentUpTo.reset();
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "game channel logs failed: " << error.what() << std::endl;
        connection.requests.clear();
        connection.sentUpTo.reset();
        Refuse(connection, "Server error.");
    }
}

void Channel::Store(Connection& connection, Log incoming) {
    if (QString::fromStdString(incoming.game_id) != connection.gameId) {
        Refuse(connection, "This connection is for another game.");
        return;
    }
    if (QString::fromStdString(incoming.player_id) != connection.playerId) {
        Refuse(connection, "A log's player_id must be the connected player's.");
        return;
    }
    // Membership and the GM go through the REST calls, which check who may change them.
    if (const auto key = ServerKey(incoming)) {
        Refuse(connection, "Only the server writes a game record's " + *key + ".");
        return;
    }
    const int32_t next = log.NextId(connection.gameId);
    const bool onGroup = log.Uncommitted(connection.gameId);
    if (incoming.log_id < next) {
        Reply(connection, idTaken, onGroup);
        return;
    }
    if (incoming.log_id > next) {
        Reply(connection, RefusalMessage("The next log_id is " + NumberText::Format(next) + "."), onGroup);
        return;
    }
    Reply(connection, logAdded, true, log.Append(std::move(incoming)));
}

void Channel::Reply(Connection& connection, const QString& message, bool onGroup,
                    std::optional<std::string> stored) {
    if (answers) {
        answers->push_back(Answer{&connection, message, std::move(stored), connection.gameId, onGroup});
        return;
    }
    Send(connection, message);
    if (stored) {
        Broadcast(connection.gameId, *stored, &connection);
    }
}

bool Channel::Send(Connection& connection, const QString& message) {
    if (answers) {
        answers->push_back(Answer{&connection, message, std::nullopt, {}, false});
        return true;
    }
    if (!connection.open) {
        return false;
    }
    // In UTF-16 code units, which the UTF-8 sent is no shorter than.
    if (connection.socket->bytesToWrite() + message.size() > maxUnsentBytes) {
        Close([&](const Connection& each) { return &each == &connection; }, policyViolated,
              QStringLiteral("The connection is not taking what it is sent."));
        return false;
    }
    connection.socket->sendTextMessage(message);
    if (std::ranges::find(sent, connection.socket) == sent.end()) {
        sent.push_back(connection.socket);
    }
    return true;
}

void Channel::Refuse(Connection& connection, const std::string& text) {
    Send(connection, RefusalMessage(text));
}

void Channel::Forget(QWebSocket* socket) {
    const auto found = std::ranges::find(connections, socket, &Connection::socket);
    if (found == connections.end()) {
        return;
    }
    // One the server closed had its mark recorded then; a refused one has none to record.
    if ((*found)->open) {
        RecordRead(**found);
    }
    for (Waiting& group : waiting) {
        for (Answer& answer : group.answers) {
            if (answer.connection == found->get()) {
                answer.connection = nullptr;
            }
        }
    }
    connections.erase(found);
    std::erase_if(inbox, [socket](const Received& received) { return received.socket == socket; });
    std::erase(sent, socket);
    socket->deleteLater();
}

void Channel::RecordRead(const Connection& connection) {
    try {
        members.MarkRead(connection.gameId, connection.playerId);
    } catch (const std::exception& error) {
        std::cerr << "game channel close failed: " << error.what() << std::endl;
    }
}

void Channel::Broadcast(const QString& gameId, const std::string& json, const Connection* sender) {
    const QString batch = Batch({GameLog::Stored{0, json}});
    for (const auto& connection : connections) {
        // One still taking the answer to get_logs finds the log there.
        if (connection->open && connection->gameId == gameId && connection->requests.empty() &&
            (connection->listening || connection.get() == sender)) {
            Send(*connection, batch);
        }
    }
}

void Channel::FlushSent() {
    // A flush may serve a get_logs at once, whose sends go out on the event loop's next pass.
    for (QWebSocket* socket : std::exchange(sent, {})) {
        if (Connection* connection = Find(socket); connection != nullptr && connection->open) {
            socket->flush();
        }
    }
}

Channel::Connection* Channel::Find(const QWebSocket* socket) {
    const auto found = std::ranges::find(connections, socket, &Connection::socket);
    return found == connections.end() ? nullptr : found->get();
}

} // namespace talemoot::server
