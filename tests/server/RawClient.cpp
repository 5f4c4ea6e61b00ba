#include "RawClient.h"

#include "Wait.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QHostAddress>

namespace talemoot::server::testing {
namespace {

// Small enough that the socket stops taking bytes from the kernel at once.
constexpr qint64 stoppedBufferBytes = 1024;
constexpr int kernelBufferBytes = 64 * 1024;

QByteArray Head(const QByteArray& received) {
    const qsizetype end = received.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : received.left(end + 4);
}

// The value of the response head's Content-Length; 0 without one.
qsizetype ContentLength(const QByteArray& head) {
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            return line.mid(colon + 1).trimmed().toLongLong();
        }
    }
    return 0;
}

// A client's frame: final, masked with a zero key, so the payload stands as it is.
QByteArray Frame(quint8 opcode, const QByteArray& payload) {
    QByteArray frame;
    frame.append(static_cast<char>(0x80 | opcode));
    const auto size = static_cast<quint64>(payload.size());
    if (size < 126) {
        frame.append(static_cast<char>(0x80 | size));
    } else if (size < 65536) {
        frame.append(static_cast<char>(0x80 | 126));
        for (int shift = 8; shift >= 0; shift -= 8) {
            frame.append(static_cast<char>((size >> shift) & 0xff));
        }
    } else {
        frame.append(static_cast<char>(0x80 | 127));
        for (int shift = 56; shift >= 0; shift -= 8) {
            frame.append(static_cast<char>((size >> shift) & 0xff));
        }
    }
    frame.append(4, '\0');
    return frame + payload;
}

quint64 Byte(const QByteArray& bytes, qsizetype at) {
    return static_cast<quint8>(bytes[at]);
}

} // namespace

RawClient::RawClient(const QString& from) {
    socket.bind(QHostAddress(from));
    // Small and fixed, so that what the client leaves unread piles up at the server soon.
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kernelBufferBytes);
    QObject::connect(&socket, &QIODevice::readyRead, &socket, [this] {
        if (reading) {
            Take();
        }
    });
    QObject::connect(&socket, &QAbstractSocket::disconnected, &socket, [this] {
        Take();
        closed = true;
    });
}

bool RawClient::Connect(const TestServer& server) {
    socket.connectToHost(QHostAddress::LocalHost, server.Port());
    return WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState || closed; }) && !closed;
}

void RawClient::Write(const QByteArray& bytes) {
    socket.write(bytes);
}

void RawClient::Ask(const QByteArray& method, const QString& path, const Query& query) {
    const QString target = query.isEmpty() ? path : path + QLatin1Char('?') + TestServer::QueryText(query);
    Write(method + " /prod/" + target.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

RawReply RawClient::Request(const QByteArray& method, const QString& path, const Query& query) {
    // Each response is read from the start of what was received.
    received.clear();
    Ask(method, path, query);
    return WaitReply();
}

RawReply RawClient::WaitReply(int timeoutMs) {
    const auto whole = [&] {
        const QByteArray head = Head(received);
        return !head.isEmpty() && received.size() >= head.size() + ContentLength(head);
    };
    WaitUntil([&] { return whole() || closed; }, timeoutMs);
    const QByteArray head = Head(received);
    if (head.isEmpty()) {
        return {};
    }
    const QList<QByteArray> statusLine = head.left(head.indexOf('\r')).split(' ');
    return {statusLine.size() > 1 ? statusLine[1].toInt() : -1,
            received.mid(head.size(), ContentLength(head))};
}

bool RawClient::WaitClosed(int timeoutMs) {
    return WaitUntil([&] { return closed; }, timeoutMs);
}

bool RawClient::OpenChannel(TestServer& server, const QString& gameId, const Account& account) {
    if (!Connect(server)) {
        return false;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("game_id"), gameId);
    query.addQueryItem(QStringLiteral("token"), account.token);
    query.addQueryItem(QStringLiteral("player_id"), account.id);
    Write("GET /prod?" + query.toString(QUrl::FullyEncoded).toUtf8() +
          " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    if (WaitReply().status != 101) {
        return false;
    }
    // Frames that came with the response head.
    upgraded = true;
    frames = received.mid(Head(received).size());
    TakeFrames();
    return true;
}

void RawClient::SendText(const QByteArray& text) {
    Write(Frame(0x1, text));
}

void RawClient::StopReading() {
    reading = false;
    socket.setReadBufferSize(stoppedBufferBytes);
}

void RawClient::GoOnReading() {
    reading = true;
    socket.setReadBufferSize(0);
    Take();
}

void RawClient::Take() {
    if (!socket.isOpen()) {
        return;
    }
    if (!upgraded) {
        received += socket.readAll();
        return;
    }
    frames += socket.readAll();
    TakeFrames();
}

void RawClient::TakeFrames() {
    qsizetype at = 0;
    while (at + 2 <= frames.size()) {
        const quint64 first = Byte(frames, at);
        quint64 size = Byte(frames, at + 1) & 0x7f;
        qsizetype start = at + 2;
        const int extra = size == 126 ? 2 : size == 127 ? 8 : 0;
        if (start + extra > frames.size()) {
            break;
        }
        if (extra > 0) {
            size = 0;
            for (int i = 0; i < extra; ++i) {
                size = (size << 8) | Byte(frames, start + i);
            }
            start += extra;
        }
        if (start + static_cast<qsizetype>(size) > frames.size()) {
            break;
        }
        const QByteArray payload = frames.mid(start, static_cast<qsizetype>(size));
        const quint64 opcode = first & 0x0f;
        if (opcode == 0x8) {
            closeCode = payload.size() >= 2 ? static_cast<int>(Byte(payload, 0) << 8 | Byte(payload, 1)) : 0;
        } else if (opcode == 0x1 || opcode == 0x0) {
            message += payload;
            if ((first & 0x80) != 0) {
                texts.push_back(message);
                message.clear();
            }
        }
        at = start + static_cast<qsizetype>(size);
    }
    frames.remove(0, at);
}

} // namespace talemoot::server::testing
