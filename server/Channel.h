#pragma once

#include "Accounts.h"
#include "ChannelMessage.h"
#include "GameLog.h"
#include "Games.h"
#include "Members.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtWebSockets/QWebSocket>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot::server {

// The game channel: one WebSocket per device and open game. It hands out a game's logs,
// stores the logs its members send and passes every stored log to the game's devices.
// A game's logs are handed out as the connection takes them, never much ahead; a connection
// that leaves too much unsent is closed.
class Channel final : public GameEvents {
public:
    Channel(Accounts& accounts, Members& members, GameLog& log);
    ~Channel() override;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // Takes over an upgraded connection; one that fails its sign-in or membership check is
    // closed at once.
    void Accept(std::unique_ptr<QWebSocket> socket);
    // Closes every connection as the server goes down.
    void CloseAll();
    bool Empty() const { return connections.empty(); }

    void LogStored(const QString& gameId, const std::string& json) override;
    void AccessEnded(const QString& gameId, const QString& playerId, const QString& reason) override;

private:
    struct Connection {
        QWebSocket* socket = nullptr;
        QString gameId;
        QString playerId;
        // Has asked for the game's logs, so gets every new one.
        bool listening = false;
        // Passed its checks and not yet closed; the read mark is recorded as it closes.
        bool open = true;
        // The last_log_id of each get_logs not yet answered in full, oldest first; the first
        // is being answered. Meanwhile the connection gets no new logs: its answer reads on
        // to the newest.
        std::deque<int32_t> requests;
        // The last log sent in answer to the first request; none until its "Begin Sending
        // Logs" has gone.
        std::optional<int32_t> sentUpTo;
    };

    // A message received and not yet handled, read as it arrived.
    struct Received {
        QWebSocket* socket = nullptr;
        ChannelMessage::Message message;
    };
    // A reply due once the group of messages it answers has committed; `stored` is the log to
    // pass to the game's devices after it. The connection is null once it has gone.
    struct Answer {
        Connection* connection = nullptr;
        QString reply;
        std::optional<std::string> stored;
        // The game it is passed on in.
        QString gameId;
        // Stored, or decided on logs not committed yet: answered as a failure when they fail.
        bool onGroup = false;
    };
    // The replies of one group, due once the writer has ended the groups up to `group`.
    struct Waiting {
        uint64_t group = 0;
        std::vector<Answer> answers;
        // The logs its answers were decided on failed.
        bool failed = false;
    };

    void Receive(Connection& connection, const QString& message);
    // Handles the messages received, in order, in groups: the logs of a group are stored in
    // one transaction, and every reply goes out once it has committed. A request for logs waits
    // until every log before it has committed, and the messages after it wait with it.
    void Flush();
    // Flush runs on the event loop's next pass.
    void FlushSoon();
    // Handles the messages from the first on up to the next request for logs, which reads
    // only what has committed, as one group.
    void HandleGroup();
    // Sends the replies whose groups have ended, in order.
    void Deliver();
    // The writer ended groups: those after `committed` failed when `failed`.
    void Ended(uint64_t committed, bool failed);
    void Handle(Connection& connection, ChannelMessage::Message message);
    void SendLogs(Connection& connection, int32_t lastLogId);
    // Sends the next batches of the first request's answer while little is unsent.
    void Serve(Connection& connection);
    void Store(Connection& connection, Log log);
    // Sends the message unless that would leave too much unsent, in which case the
    // connection is closed; false when it was not sent.
    bool Send(Connection& connection, const QString& message);
    // Sends the reply to a log now, or once its group has committed.
    void Reply(Connection& connection, const QString& message, bool onGroup,
               std::optional<std::string> stored = std::nullopt);
    void Refuse(Connection& connection, const std::string& text);
    // Closes the open connections that `which` picks with the close code and reason.
    void Close(const std::function<bool(const Connection&)>& which, quint16 code, const QString& reason);
    void Forget(QWebSocket* socket);
    // Everything stored so far counts as seen by the connection's player, who is closing it or
    // whom the server closes it on.
    void RecordRead(const Connection& connection);
    void Broadcast(const QString& gameId, const std::string& json, const Connection* sender);
    // Writes out now what the sockets sent to since the last call hold, rather than on the
    // event loop's next pass.
    void FlushSent();
    Connection* Find(const QWebSocket* socket);

    Accounts& accounts;
    Members& members;
    GameLog& log;
    std::vector<std::unique_ptr<Connection>> connections;
    std::deque<Received> inbox;
    // The replies of the group being handled, in order; none outside one.
    std::optional<std::vector<Answer>> answers;
    // The groups handled whose replies are not sent yet, oldest first.
    std::deque<Waiting> waiting;
    bool delivering = false;
    // The sockets sent to since FlushSent last ran, each once.
    std::vector<QWebSocket*> sent;
    // Runs Flush. A timer of no time fires once the event loop has handled every socket that
    // was ready, in the same pass, where a queued call would wake the loop for a pass of its own.
    QTimer flusher;
};

} // namespace talemoot::server
