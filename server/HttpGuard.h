#pragma once

#include "ServerOptions.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <optional>

namespace talemoot::server {

class HttpWatch;

// The HTTP port's listener, in front of the HTTP server, which buffers whatever a request
// holds and never drops a connection. It hands a connection on only once its TLS handshake
// is done, and watches it from then on until it becomes a game channel: a request line,
// header block or body over the limits is refused before the HTTP server reads it, and a
// connection that idles, or sends its request slower than the floor rate, is closed. It
// also caps the connections open from one address.
class HttpGuard final : public QTcpServer {
public:
    static constexpr qsizetype maxRequestLineBytes = 8 * 1024;
    static constexpr qsizetype maxHeaderBytes = 16 * 1024;

    // Without `tls` the port speaks plain HTTP.
    HttpGuard(const Limits& limits, std::optional<QSslConfiguration> tls, QObject* parent = nullptr);

    // The HTTP server takes the connection for a game channel: from now on the channel
    // watches it.
    void Upgrading(QTcpSocket& socket);
    // The HTTP server starts or stops working on an answer for the connection, which is not
    // idle meanwhile.
    void Answering(QTcpSocket& socket, bool waiting);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    friend class HttpWatch;

    void Closed(QTcpSocket* socket, const QString& address);

    Limits limits;
    std::optional<QSslConfiguration> tls;
    QHash<QTcpSocket*, HttpWatch*> watches;
    // Open connections by address key.
    QHash<QString, qint64> open;
};

} // namespace talemoot::server
