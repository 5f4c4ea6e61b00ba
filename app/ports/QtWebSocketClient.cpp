/*
 * Runs WebSocket connections on one shared Qt thread. A QtWebSocketConnection belongs to the
 * caller and posts its work; its Transport does that work on the thread and reports events to the
 * link. Both sides hold the Transport by shared pointer, so it lasts until the connection and the
 * socket's handlers have let go of it. A connection is opened once, and its socket is deleted
 * after the close is reported.
 */
#include "ports/QtWebSocketClient.h"

#include "ports/NetworkFailure.h"
#include "ports/TlsConfiguration.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWebSockets/QWebSocket>
#include <chrono>

namespace talemoot::app {

namespace {

// How long a close the device started waits for the server's answer before it cuts the connection.
constexpr std::chrono::milliseconds closeWait{2000};

// The message as UTF-8, as toStdString gives it, with the link's padding behind it.
std::string PaddedText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::string padded;
    // Reserving first gives the buffer its spare room, and the assign fits inside it. The string's
    // size stays that of the text alone.
    padded.reserve(static_cast<std::size_t>(utf8.size()) + platform::WebSocketLink::messagePadding);
    padded.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    return padded;
}

// The thread side of one connection: its socket and what it has seen. The socket's handlers
// keep it alive until the socket goes.
class Transport : public std::enable_shared_from_this<Transport> {
public:
    Transport(std::shared_ptr<platform::WebSocketLink> connectionLink, QtPortThread& portThread)
        : link(std::move(connectionLink))
        , thread(portThread) {}

    void Open();
    void Transmit(const QByteArray& text, const std::function<void(bool)>& completed);
    void Shutdown();

private:
    void Connect(QWebSocket& webSocket);
    void ReportClose();

    std::shared_ptr<platform::WebSocketLink> link;
    QtPortThread& thread;
    // Turns null by itself when the socket is deleted, which is how later calls find out that the
    // connection is over.
    QPointer<QWebSocket> socket;
    bool opened = false;
    // A close frame was sent or received: without one, the connection was lost.
    bool closeHandshake = false;
    // Set by the first Shutdown, so a second one neither closes again nor starts another timer.
    bool shutDown = false;
};

void Transport::Open() {
    // Home() as parent puts the socket under the thread's care: Stop deletes it there if it is
    // still open.
    socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, thread.Home());
    socket->setSslConfiguration(TlsConfiguration());
    socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(largestMessageBytes));
    socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(largestMessageBytes));
    // The handlers are connected before open(), so no early event is missed.
    Connect(*socket);
    link->Diagnostic("connecting to " + link->Url());
    socket->open(QUrl(QString::fromStdString(link->Url())));
}

void Transport::Connect(QWebSocket& webSocket) {
    QObject* home = thread.Home();
    // Each handler holds this reference, so the Transport stays alive while the socket can still
    // signal. It needs a Transport already owned by a shared pointer, so Open cannot be called
    // from the constructor.
    const auto self = shared_from_this();
    QObject::connect(&webSocket, &QWebSocket::connected, home, [self] {
        self->opened = true;
        self->link->Opened();
    });
    QObject::connect(&webSocket, &QWebSocket::textMessageReceived, home,
                     [self](const QString& text) { self->link->Message(PaddedText(text)); });
    QObject::connect(&webSocket, &QWebSocket::binaryMessageReceived, home,
                     [self] { self->link->Diagnostic("ignored a binary message"); });
    QObject::connect(&webSocket, &QWebSocket::aboutToClose, home, [self] { self->closeHandshake = true; });
    // An error does not end the connection for the link; the close is reported separately, on
    // disconnect.
    QObject::connect(&webSocket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), home,
                     [self, &webSocket] {
                         self->link->Error({webSocket.errorString().toStdString(), std::nullopt});
                     });
    QObject::connect(&webSocket, &QWebSocket::sslErrors, home, [self](const QList<QSslError>& errors) {
        for (const QSslError& error : errors) {
            self->link->Diagnostic("TLS: " + error.errorString().toStdString());
        }
    });
    // Queued, because a failed open signals the disconnect before its error.
    QObject::connect(
        &webSocket, &QWebSocket::disconnected, home, [self] { self->ReportClose(); }, Qt::QueuedConnection);
}

void Transport::ReportClose() {
    if (!socket) {
        return;
    }
    // The server's code and reason count only after a completed opening and a close frame. A
    // refused connection or a dropped line is reported as closeAbnormal with no reason.
    if (opened && closeHandshake) {
        link->Closed(socket->closeCode(), socket->closeReason().toStdString());
    } else {
        link->Closed(platform::closeAbnormal, {});
    }
    // Deleting the socket also removes its handlers and the references they hold to this
    // Transport.
    socket->deleteLater();
}

void Transport::Transmit(const QByteArray& text, const std::function<void(bool)>& completed) {
    // Covers a message sent before the connection is up as well as one sent after it has gone.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
        completed(false);
        return;
    }
    const QString message = QString::fromUtf8(text);
    // sendTextMessage returns bytes, so the comparison is with the UTF-8 size and not the
    // QString's length: "é" is one character but two bytes.
    completed(socket->sendTextMessage(message) == message.toUtf8().size());
}

void Transport::Shutdown() {
    if (!socket || shutDown) {
        return;
    }
    shutDown = true;
    // Before the opening completes there is no WebSocket session to close politely, so the attempt
    // is cut at once.
    if (!opened) {
        socket->abort();
        return;
    }
    socket->close(QWebSocketProtocol::CloseCodeNormal);
    // The socket is the timer's context, so a server that answers within the 2000 ms leads to the
    // socket's deletion and the abort never runs.
    QTimer::singleShot(closeWait, socket, [webSocket = socket] { webSocket->abort(); });
}

class QtWebSocketConnection final : public platform::WebSocketConnection {
public:
    // The link is moved from last, after the base class has received it. The member thread is
    // declared before transport, so it is already set when the Transport takes a reference to it.
    QtWebSocketConnection(std::shared_ptr<platform::WebSocketLink> connectionLink,
                          std::shared_ptr<QtPortThread> portThread)
        : WebSocketConnection(connectionLink)
        , thread(std::move(portThread))
        , transport(std::make_shared<Transport>(std::move(connectionLink), *thread)) {
        // The action captures the Transport and not this, so the connection may be destroyed while
        // the action is still queued.
        thread->Post([transport = transport] { transport->Open(); });
    }
    // Only posts the close and does not wait for it; the Transport finishes it after this object
    // is gone. After an explicit Shutdown this second one does nothing.
    ~QtWebSocketConnection() override { Shutdown(); }

protected:
    void Transmit(std::string text, std::function<void(bool)> completed) override {
        // The result comes back through completed, called on the port's thread. If the thread is
        // already stopping, the action is dropped and completed is not called.
        thread->Post([transport = transport, text = QByteArray::fromStdString(text),
                      completed = std::move(completed)] { transport->Transmit(text, completed); });
    }
    void Shutdown() override {
        thread->Post([transport = transport] { transport->Shutdown(); });
    }

private:
    std::shared_ptr<QtPortThread> thread;
    std::shared_ptr<Transport> transport;
};

} // namespace

QtWebSocketClient::QtWebSocketClient(engine::DispatchQueue& dispatchQueue,
                                     const platform::SecretScrubber& secretScrubber)
    : WebSocketClient(dispatchQueue, secretScrubber) {}

QtWebSocketClient::~QtWebSocketClient() {
    // Connections may still share the thread object, so it is stopped here and not left to the
    // last owner. What they post later is dropped.
    thread->Stop();
}

std::unique_ptr<platform::WebSocketConnection>
QtWebSocketClient::Open(std::shared_ptr<platform::WebSocketLink> link) {
    return std::make_unique<QtWebSocketConnection>(std::move(link), thread);
}

} // namespace talemoot::app
