#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtNetwork/QHostAddress>
#include <optional>

namespace talemoot::server {

// How long and how much the server gives a client before it closes the connection or refuses
// the try. The times are settings so that a test need not wait them out.
struct Limits {
    // An HTTP connection with no request under way closes after this long without traffic.
    qint64 idleMs = 30 * 1000;
    // A request (or a TLS handshake) may take this long before the floor rate applies to it.
    qint64 requestGraceMs = 10 * 1000;
    // Slower than this, counted from the grace period's end, a request's head closes the
    // connection.
    qint64 requestFloorBytesPerSecond = 100;
    // Open connections from one address, game channels included.
    qint64 connectionsPerAddress = 128;
    // Wrong sign-ins and codes and reset requests are counted over this long; a lockout
    // lasts as long.
    qint64 lockoutMs = 15 * 60 * 1000;
};

// The command line: talemoot-server --listen HOST:PORT --data DIR [--require-verification]
// [--version-file FILE] [--tls-cert FILE --tls-key FILE] and the limits' settings.
struct ServerOptions {
    QHostAddress address;
    // 0 picks a free port.
    quint16 port = 0;
    QString dataFolder;
    QString versionFile;
    QString tlsCertificate;
    QString tlsKey;
    bool requireVerification = false;
    Limits limits;

    bool Tls() const { return !tlsCertificate.isEmpty(); }

    // None, with the problem, for a command line that is not a sound one.
    static std::optional<ServerOptions> Parse(const QStringList& arguments, QString& problem);
};

} // namespace talemoot::server
