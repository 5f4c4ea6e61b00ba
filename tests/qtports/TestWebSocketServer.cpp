/*
 * Runs an echo server whose peer can order how the connection ends, and keeps a record of what
 * happened. The socket handlers run under the thread's home object and append through Note; the
 * test reads copies through Requests and Ends, with one mutex guarding both lists. The flags in
 * Peer, shared by the handlers of one connection, decide which ending its disconnect is noted as.
 */
#include "qtports/TestWebSocketServer.h"

#include "util/NumberText.h"

#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketServer>
#include <memory>

namespace talemoot::app::testing {

namespace {

// What one connection has seen.
struct Peer {
    // Set once the socket announces that it is about to close; a connection that merely breaks
    // leaves it false.
    bool closeHandshake = false;
    bool droppedByServer = false;
};

// Qt 6.4 takes a close code only as a QWebSocketProtocol::CloseCode, whose values end at 1023,
// short of the application codes 4000-4999; with no other form, a code becomes one only in this
// cast and is never kept in one.
void CloseWith(QWebSocket& socket, quint16 code, const QString& reason) {
    socket.close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
}

} // namespace

TestWebSocketServer::TestWebSocketServer(std::optional<QSslConfiguration> tls)
    : secure(tls.has_value()) {
    thread.Run([this, &tls] {
        auto* server = new QWebSocketServer(
            QStringLiteral("test"), secure ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode,
            thread.Home());
        if (tls) {
            server->setSslConfiguration(*tls);
        }
        server->listen(QHostAddress::LocalHost, 0);
        port = server->serverPort();
        QObject::connect(server, &QWebSocketServer::newConnection, thread.Home(), [this, server] {
            // Under Home(), so that a connection still open when the server stops goes with it.
            QWebSocket* socket = server->nextPendingConnection();
            socket->setParent(thread.Home());
            Note(requests, socket->requestUrl().toString().toStdString());
            auto peer = std::make_shared<Peer>();
            QObject::connect(socket, &QWebSocket::aboutToClose, thread.Home(),
                             [peer] { peer->closeHandshake = true; });
            QObject::connect(
                socket, &QWebSocket::textMessageReceived, thread.Home(), [socket, peer](const QString& text) {
                    // The flag goes up before abort, because abort may raise disconnected at once
                    // and that handler reads it.
                    if (text == QStringLiteral("drop")) {
                        peer->droppedByServer = true;
                        socket->abort();
                    } else if (text.startsWith(QStringLiteral("close "))) {
                        const QStringList words = text.split(QLatin1Char(' '));
                        // "close 4001 going away" gives code 4001 and the reason "going away": the
                        // words after the code are joined again. A code that is no number becomes
                        // 0.
                        CloseWith(*socket, words.value(1).toUShort(), words.mid(2).join(QLatin1Char(' ')));
                    } else {
                        socket->sendTextMessage(text);
                    }
                });
            QObject::connect(socket, &QWebSocket::disconnected, thread.Home(), [this, socket, peer] {
                // Asked first, so that a cut ordered by "drop" is noted as such whatever the other
                // flag says.
                if (peer->droppedByServer) {
                    Note(ends, "dropped");
                } else if (peer->closeHandshake) {
                    Note(ends,
                         "closed " + NumberText::Format(static_cast<std::int32_t>(socket->closeCode())));
                } else {
                    Note(ends, "cut");
                }
                // The handler runs inside a signal of this very socket, so deletion waits for the
                // event loop.
                socket->deleteLater();
            });
        });
    });
}

std::string TestWebSocketServer::Url(std::string_view host) const {
    return std::string(secure ? "wss://" : "ws://") + std::string(host) + ":" +
           NumberText::Format(static_cast<std::int32_t>(port)) + "/prod";
}

std::vector<std::string> TestWebSocketServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

std::vector<std::string> TestWebSocketServer::Ends() const {
    std::lock_guard lock(mutex);
    return ends;
}

// Takes the mutex itself, which is not recursive: a caller must not hold it. The list passed must
// be one that this mutex guards.
void TestWebSocketServer::Note(std::vector<std::string>& lines, std::string line) {
    std::lock_guard lock(mutex);
    lines.push_back(std::move(line));
}

} // namespace talemoot::app::testing
