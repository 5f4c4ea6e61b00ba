#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtNetwork/QHostAddress>
#include <optional>

namespace talemoot::server {

// The command line: talemoot-server --listen HOST:PORT --data DIR [--require-verification]
// [--version-file FILE] [--tls-cert FILE --tls-key FILE].
struct ServerOptions {
    QHostAddress address;
    // 0 picks a free port.
    quint16 port = 0;
    QString dataFolder;
    QString versionFile;
    QString tlsCertificate;
    QString tlsKey;
    bool requireVerification = false;

    bool Tls() const { return !tlsCertificate.isEmpty(); }

    // None, with the problem, for a command line that is not a sound one.
    static std::optional<ServerOptions> Parse(const QStringList& arguments, QString& problem);
};

} // namespace talemoot::server
