#pragma once

#include "Accounts.h"
#include "Channel.h"
#include "Database.h"
#include "GameLog.h"
#include "Games.h"
#include "Members.h"
#include "RestApi.h"
#include "ServerOptions.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

namespace talemoot::server {

// Everything the server runs, wired together on one thread.
class Server {
public:
    // Opens the data folder; throws DatabaseError.
    Server(const ServerOptions& options, QByteArray versionDocument);

    // The port listened on, or none with the problem.
    std::optional<quint16> Listen(const ServerOptions& options, QString& problem);
    // Closes every game channel.
    void Stop();
    // No game channel is open.
    bool Idle() const;

private:
    Database database;
    GameLog log;
    Members members;
    Accounts accounts;
    Channel channel;
    Games games;
    RestApi api;
};

} // namespace talemoot::server
