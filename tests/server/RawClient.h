#pragma once

#include "TestServer.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtNetwork/QTcpSocket>
#include <optional>
#include <vector>

namespace talemoot::server::testing {

// The first response on a connection, as read off the wire.
struct RawReply {
    int status = -1;
    QByteArray body;
};

// A bare TCP connection to the test server, from a loopback address of the test's choosing
// (the tests' other clients all come from 127.0.0.1): for what the HTTP and WebSocket
// clients never send, and for a game channel that stops reading.
class RawClient {
public:
    explicit RawClient(const QString& from = QStringLiteral("127.0.0.2"));

    // False when it did not connect.
    bool Connect(const TestServer& server);
    void Write(const QByteArray& bytes);
    // Writes a request for the path under prod/, without a body.
    void Ask(const QByteArray& method, const QString& path, const Query& query = {});
    // Asks and waits for the whole response.
    RawReply Request(const QByteArray& method, const QString& path, const Query& query = {});
    // Waits until the server has sent a response head (or closed).
    RawReply WaitReply(int timeoutMs = 5000);
    // Waits until the server has closed the connection; false when it is still open.
    bool WaitClosed(int timeoutMs = 5000);
    bool Closed() const { return closed; }
    const QByteArray& Received() const { return received; }

    // Opens the game's channel as the player: connects and upgrades; false when the server
    // did not switch protocols.
    bool OpenChannel(TestServer& server, const QString& gameId, const Account& account);
    void SendText(const QByteArray& text);
    // The server's messages stay unread, in the kernel's buffers and then in the server's,
    // until reading goes on.
    void StopReading();
    void GoOnReading();
    // The whole text messages received after the upgrade.
    const std::vector<QByteArray>& Texts() const { return texts; }
    // The close code the server sent, once it has.
    std::optional<int> CloseCode() const { return closeCode; }

private:
    void Take();
    // Reads the whole frames received so far.
    void TakeFrames();

    QTcpSocket socket;
    // Before the upgrade: everything received.
    QByteArray received;
    bool reading = true;
    bool closed = false;
    bool upgraded = false;
    // After the upgrade: what is not yet read as whole frames.
    QByteArray frames;
    QByteArray message;
    std::vector<QByteArray> texts;
    std::optional<int> closeCode;
};

} // namespace talemoot::server::testing
