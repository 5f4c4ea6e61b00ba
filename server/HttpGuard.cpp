#include "HttpGuard.h"

#include "AddressKey.h"
#include "HttpReply.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QSslSocket>
#include <algorithm>
#include <string>
#include <string_view>

namespace talemoot::server {
namespace {

// What the socket buffers for the HTTP server: a whole request head, and little more.
constexpr qint64 readBufferBytes = 64 * 1024;
// A closing connection that has not taken its last reply by then is dropped.
constexpr qint64 closingMs = 2000;
// Answers left unread beyond this: the client is not taking them, and sends no more.
constexpr qint64 maxUnreadAnswerBytes = 1024 * 1024;

bool SameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return QChar::toLower(static_cast<char16_t>(static_cast<unsigned char>(x))) ==
               QChar::toLower(static_cast<char16_t>(static_cast<unsigned char>(y)));
    });
}

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// One of the comma-separated tokens of a header value is `token`.
bool HasToken(std::string_view value, std::string_view token) {
    for (std::size_t start = 0; start <= value.size();) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        if (SameLetters(Trimmed(value.substr(start, comma - start)), token)) {
            return true;
        }
        start = comma + 1;
    }
    return false;
}

// The request head under way on a connection, read a line at a time as the bytes come in,
// only as far as the limits need: the lengths, a body, an upgrade.
class RequestHead {
public:
    enum class Outcome { Reading, Ended, Upgrade, Refused };

    // Takes the next byte; the outcome says whether the head ended, asks for an upgrade or
    // is refused (see Refusal).
    Outcome Take(char byte) {
        if (bytes == 0 && requestLine && (byte == '\r' || byte == '\n')) {
            // Blank lines between requests are passed over.
            return Outcome::Reading;
        }
        ++bytes;
        if (byte != '\n') {
            line.push_back(byte);
            return WithinLimits() ? Outcome::Reading : Outcome::Refused;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const Outcome outcome = Line();
        line.clear();
        return outcome;
    }

    // Some of the head has come, and the request is not complete yet.
    bool Started() const { return bytes > 0; }
    qint64 Bytes() const { return bytes; }
    const Refusal& Refused() const { return refusal; }
    void Clear() { *this = RequestHead(); }

private:
    bool WithinLimits() {
        if (requestLine && static_cast<qsizetype>(line.size()) > HttpGuard::maxRequestLineBytes) {
            refusal = {Status::UriTooLong, QStringLiteral("The request line is too long.")};
            return false;
        }
        if (!requestLine && bytes - requestLineBytes > HttpGuard::maxHeaderBytes) {
            refusal = {Status::RequestHeaderFieldsTooLarge,
                       QStringLiteral("The request's headers are too long.")};
            return false;
        }
        return true;
    }

    Outcome Line() {
        if (requestLine) {
            requestLine = false;
            requestLineBytes = bytes;
            return Outcome::Reading;
        }
        if (line.empty()) {
            return End();
        }
        const std::string_view text(line);
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) {
            return Outcome::Reading;
        }
        const std::string_view name = Trimmed(text.substr(0, colon));
        const std::string_view value = Trimmed(text.substr(colon + 1));
        if (SameLetters(name, "content-length")) {
            body = body || value != "0";
        } else if (SameLetters(name, "transfer-encoding")) {
            body = true;
        } else if (SameLetters(name, "upgrade")) {
            upgradeHeader = SameLetters(value, "websocket");
        } else if (SameLetters(name, "connection")) {
            connectionUpgrade = connectionUpgrade || HasToken(value, "upgrade");
        }
        return Outcome::Reading;
    }

    Outcome End() {
        if (body) {
            refusal = {Status::PayloadTooLarge, QStringLiteral("Requests to this server carry no body.")};
            return Outcome::Refused;
        }
        return upgradeHeader && connectionUpgrade ? Outcome::Upgrade : Outcome::Ended;
    }

    qint64 bytes = 0;
    qint64 requestLineBytes = 0;
    std::string line;
    bool requestLine = true;
    bool body = false;
    bool upgradeHeader = false;
    bool connectionUpgrade = false;
    Refusal refusal;
};

} // namespace

// Watches one connection for the guard; it lives as the socket's child, so it goes when the
// socket goes, whoever deletes it.
class HttpWatch final : public QObject {
public:
    HttpWatch(HttpGuard& owner, QTcpSocket& watched, QString addressKey)
        : QObject(&watched)
        , guard(&owner)
        , socket(watched)
        , address(std::move(addressKey))
        , limits(owner.limits) {
        clock.start();
        socket.setReadBufferSize(readBufferBytes);
        // Connected before the HTTP server connects its own: each new piece of a request
        // is seen here before the server reads it.
        QObject::connect(&socket, &QIODevice::readyRead, this, [this] { Read(); });
        QObject::connect(&socket, &QIODevice::bytesWritten, this,
                         [this] { lastActivityMs = clock.elapsed(); });
        QObject::connect(&socket, &QAbstractSocket::disconnected, this, [this] {
            // Until it is handed on, no one else knows of the socket.
            if (phase == Phase::Handshake) {
                socket.deleteLater();
            }
        });
        QObject::connect(&timer, &QTimer::timeout, this, [this] { Tick(); });
        timer.start(static_cast<int>(
            std::clamp<qint64>(std::min(limits.idleMs, limits.requestGraceMs) / 4, 20, 1000)));
    }

    ~HttpWatch() override {
        if (guard) {
            guard->Closed(&socket, address);
        }
    }

    // Hands the connection on once its TLS handshake is done; a handshake that fails or takes
    // longer than the grace period drops it.
    void Encrypt(QSslSocket& secure, const QSslConfiguration& configuration) {
        QObject::connect(&secure, &QSslSocket::encrypted, this, [this] { HandOver(); });
        QObject::connect(&secure, &QAbstractSocket::errorOccurred, this, [this] {
            if (phase == Phase::Handshake) {
                socket.abort();
            }
        });
        secure.setSslConfiguration(configuration);
        secure.startServerEncryption();
    }

    void HandOver() {
        phase = Phase::Http;
        lastActivityMs = clock.elapsed();
        guard->addPendingConnection(&socket);
    }

    void Waiting(bool answering) {
        waiting = answering;
        lastActivityMs = clock.elapsed();
    }

    void Retire() {
        phase = Phase::Retired;
        timer.stop();
        socket.setReadBufferSize(0);
    }

private:
    enum class Phase { Handshake, Http, Upgrading, Closing, Retired };

    void Read() {
        lastActivityMs = clock.elapsed();
        if (phase != Phase::Http) {
            if (phase == Phase::Closing) {
                socket.skip(socket.bytesAvailable());
            }
            return;
        }
        if (socket.bytesToWrite() > maxUnreadAnswerBytes) {
            socket.skip(socket.bytesAvailable());
            Close();
            return;
        }
        const QByteArray fresh = socket.peek(socket.bytesAvailable());
        for (const char byte : fresh) {
            switch (head.Take(byte)) {
            case RequestHead::Outcome::Reading:
                if (head.Bytes() == 1) {
                    requestStartMs = lastActivityMs;
                }
                break;
            case RequestHead::Outcome::Ended:
                head.Clear();
                break;
            case RequestHead::Outcome::Upgrade:
                // What follows is the channel's, once the HTTP server has handed it over.
                phase = Phase::Upgrading;
                return;
            case RequestHead::Outcome::Refused:
                // The HTTP server is not to read any of it.
                socket.skip(fresh.size());
                Refuse(head.Refused());
                return;
            }
        }
    }

    void Tick() {
        const qint64 now = clock.elapsed();
        switch (phase) {
        case Phase::Handshake:
            if (now > limits.requestGraceMs) {
                socket.abort();
            }
            break;
        case Phase::Http:
            if (head.Started()) {
                const qint64 late = now - requestStartMs - limits.requestGraceMs;
                if (late > 0 && head.Bytes() * 1000 < limits.requestFloorBytesPerSecond * late) {
                    Refuse({Status::RequestTimeout, QStringLiteral("The request came too slowly.")});
                }
            } else if (!waiting && now - lastActivityMs >= limits.idleMs) {
                Close();
            }
            break;
        case Phase::Upgrading:
            if (now - lastActivityMs >= limits.idleMs) {
                Close();
            }
            break;
        case Phase::Closing:
            if (now - closingSinceMs >= closingMs) {
                socket.abort();
                socket.deleteLater();
            }
            break;
        case Phase::Retired:
            break;
        }
    }

    void Refuse(const Refusal& refusal) {
        socket.write(HttpReply(refusal));
        Close();
    }

    void Close() {
        phase = Phase::Closing;
        closingSinceMs = clock.elapsed();
        socket.disconnectFromHost();
    }

    QPointer<HttpGuard> guard;
    QTcpSocket& socket;
    const QString address;
    const Limits limits;
    QTimer timer;
    QElapsedTimer clock;
    Phase phase = Phase::Handshake;
    qint64 lastActivityMs = 0;
    qint64 requestStartMs = 0;
    qint64 closingSinceMs = 0;
    // An answer is being worked on.
    bool waiting = false;
    RequestHead head;
};

HttpGuard::HttpGuard(const Limits& settings, std::optional<QSslConfiguration> tlsConfiguration,
                     QObject* parent)
    : QTcpServer(parent)
    , limits(settings)
    , tls(std::move(tlsConfiguration)) {}

void HttpGuard::incomingConnection(qintptr descriptor) {
    QTcpSocket* socket = tls ? new QSslSocket(this) : new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    const QString address = AddressKey(socket->peerAddress());
    qint64& count = open[address];
    if (count >= limits.connectionsPerAddress) {
        socket->abort();
        delete socket;
        return;
    }
    ++count;
    auto* watch = new HttpWatch(*this, *socket, address);
    watches.insert(socket, watch);
    if (tls) {
        watch->Encrypt(*static_cast<QSslSocket*>(socket), *tls);
    } else {
        watch->HandOver();
    }
}

void HttpGuard::Upgrading(QTcpSocket& socket) {
    if (HttpWatch* watch = watches.value(&socket)) {
        watch->Retire();
    }
}

void HttpGuard::Answering(QTcpSocket& socket, bool waiting) {
    if (HttpWatch* watch = watches.value(&socket)) {
        watch->Waiting(waiting);
    }
}

void HttpGuard::Closed(QTcpSocket* socket, const QString& address) {
    watches.remove(socket);
    if (--open[address] <= 0) {
        open.remove(address);
    }
}

} // namespace talemoot::server
