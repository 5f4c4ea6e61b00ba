#pragma once

#include "Accounts.h"
#include "GameLog.h"
#include "Games.h"
#include "Members.h"

#include <QtCore/QString>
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
        // Passed its checks and not yet closed by the server.
        bool open = true;
        // The last_log_id of each get_logs not yet answered in full, oldest first; the first
        // is being answered. Meanwhile the connection gets no new logs: its answer reads on
        // to the newest.
        std::deque<int32_t> requests;
        // The last log sent in answer to the first request; none until its "Begin Sending
        // Logs" has gone.
        std::optional<int32_t> sentUpTo;
    };

    void Receive(Connection& connection, const QString& message);
    void Handle(Connection& connection, const std::string& text);
    void SendLogs(Connection& connection, int32_t lastLogId);
    // Sends the next batches of the first request's answer while little is unsent.
    void Serve(Connection& connection);
    void Store(Connection& connection, Log log);
    // Sends the message unless that would leave too much unsent, in which case the
    // connection is closed; false when it was not sent.
    bool Send(Connection& connection, const QString& message);
    void Refuse(Connection& connection, const std::string& text);
    // Closes the open connections that `which` picks with the close code and reason.
    void Close(const std::function<bool(const Connection&)>& which, quint16 code, const QString& reason);
    void Forget(QWebSocket* socket);
    void Broadcast(const QString& gameId, const std::string& json, const Connection* sender);
    Connection* Find(const QWebSocket* socket);

    Accounts& accounts;
    Members& members;
    GameLog& log;
    std::vector<std::unique_ptr<Connection>> connections;
};

} // namespace talemoot::server
