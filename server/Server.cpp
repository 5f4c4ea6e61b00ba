/*
 * Builds the server's parts, opens the listening socket with or without TLS, and passes new
 * WebSocket connections to the game channel. The HTTP side and the connection guard are joined in
 * Listen: the guard accepts connections, and the API reports back to it through two callbacks.
 * Stop closes the channels, and Idle tells when none is left.
 */
#include "Server.h"

#include "HttpGuard.h"

#include <QtCore/QFile>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <memory>

namespace talemoot::server {
namespace {

std::optional<QByteArray> ReadFile(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

// The private key in PEM, whichever of the usual algorithms it is for.
QSslKey ReadKey(const QByteArray& pem) {
    // QSslKey must be told the algorithm and comes out null when the text does not fit it, so each
    // is tried in turn.
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        QSslKey key(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull()) {
            return key;
        }
    }
    return {};
}

} // namespace

// Members are built in the order the class declares them, whatever this list says. Several take
// references to earlier ones, so the declarations must keep that order.
Server::Server(const ServerOptions& options, QByteArray versionDocument)
    : database(options.dataFolder)
    , log(database)
    , members(database, log)
    , accounts(database, Accounts::Options{options.requireVerification, options.limits.lockoutMs})
    , channel(accounts, members, log)
    , games(database, log, members, channel)
    , api(accounts, games, std::move(versionDocument)) {
    QObject::connect(&api, &QAbstractHttpServer::newWebSocketConnection, &api, [this] {
        // Takes all that are queued, since one signal may find more than one waiting.
        while (api.hasPendingWebSocketConnections()) {
            channel.Accept(api.nextPendingWebSocketConnection());
        }
    });
}

std::optional<quint16> Server::Listen(const ServerOptions& options, QString& problem) {
    std::optional<QSslConfiguration> tls;
    if (options.Tls()) {
        const auto certificate = ReadFile(options.tlsCertificate);
        const auto keyText = ReadFile(options.tlsKey);
        const QSslCertificate parsed =
            certificate ? QSslCertificate(*certificate, QSsl::Pem) : QSslCertificate();
        const QSslKey key = keyText ? ReadKey(*keyText) : QSslKey();
        // An unreadable file and a text that does not parse both arrive here as a null object.
        if (parsed.isNull() || key.isNull()) {
            problem = QStringLiteral("cannot read the TLS certificate or key");
            return std::nullopt;
        }
        tls.emplace();
        tls->setLocalCertificate(parsed);
        tls->setPrivateKey(key);
        tls->setProtocol(QSsl::TlsV1_2OrLater);
    }
    auto guard = std::make_unique<HttpGuard>(options.limits, std::move(tls));
    if (!guard->listen(options.address, options.port)) {
        problem = QStringLiteral("cannot listen on ") + options.address.toString();
        return std::nullopt;
    }
    // Both callbacks hold a bare pointer to the guard, so they may be called only while it lives.
    api.upgrading = [listener = guard.get()](QTcpSocket& socket) {
        listener->Upgrading(socket);
    };
    api.answering = [listener = guard.get()](QTcpSocket& socket, bool waiting) {
        listener->Answering(socket, waiting);
    };
    // The HTTP server owns it from here on.
    api.bind(guard.get());
    // Gives up the unique_ptr's claim, or the guard would be deleted twice. The port is asked of
    // the socket because the option may be 0.
    return guard.release()->serverPort();
}

void Server::Stop() {
    channel.CloseAll();
}

bool Server::Idle() const {
    return channel.Empty();
}

} // namespace talemoot::server
