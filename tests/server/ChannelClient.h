#pragma once

#include <QtCore/QString>
#include <QtWebSockets/QWebSocket>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace talemoot::server::testing {

struct Account;
class TestServer;

// One device's game channel: collects what the server sends and how it closed.
class ChannelClient {
public:
    // Connects to the game's channel as the player; false when it did not open.
    bool Open(TestServer& server, const QString& gameId, const Account& account);
    bool Open(TestServer& server, const QString& gameId, const QString& playerId, const QString& token);

    void Send(const QString& text);
    // From now on each message goes to `handle` as it arrives instead of being collected for
    // Next.
    void OnMessage(std::function<void(const QString&)> handle) { handler = std::move(handle); }
    // The next message, or none after the time-out.
    std::optional<QString> Next(int timeoutMs = 5000);
    // Everything from "Begin Sending Logs" to "Done Sending Logs", after asking for the logs
    // after lastLogId; none when the server did not answer in that form.
    std::optional<std::vector<QString>> GetLogs(int lastLogId);
    // No message arrives within the time.
    bool Quiet(int ms = 300);

    // Waits for the close; false when the socket is still open after the time-out.
    bool WaitClosed(int timeoutMs = 5000);
    int CloseCode() const { return closeCode; }
    QString CloseReason() const { return closeReason; }

private:
    std::deque<QString> messages;
    std::function<void(const QString&)> handler;
    bool closed = false;
    int closeCode = 0;
    QString closeReason;
    // Last, so that it goes first: a socket still open closes as it goes and reports that into
    // the fields above.
    QWebSocket socket;
};

} // namespace talemoot::server::testing
