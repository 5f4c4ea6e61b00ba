#pragma once

#include "Accounts.h"
#include "GameLog.h"
#include "Games.h"
#include "Members.h"

#include <QtCore/QString>
#include <QtWebSockets/QWebSocket>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace talemoot::server {

// The game channel: one WebSocket per device and open game. It hands out a game's logs,
// stores the logs its members send and passes every stored log to the game's devices.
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
    };

    void Receive(Connection& connection, const QString& message);
    void Handle(Connection& connection, const std::string& text);
    void SendLogs(Connection& connection, int32_t lastLogId);
    void Store(Connection& connection, Log log);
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
