#include "Server.h"
#include "ServerOptions.h"
#include "VersionDocument.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace {

using talemoot::server::Server;
using talemoot::server::ServerOptions;

// SIGTERM and SIGINT only write a byte; the event loop reads it and stops the server.
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = write(signalPipe[1], &byte, 1);
}

bool CatchStopSignals() {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0;
}

int Fail(const QString& problem) {
    std::cerr << "talemoot-server: " << problem.toStdString() << std::endl;
    return 2;
}

// Gives the game channels a moment to close, then ends the event loop.
void StopSoon(Server& server) {
    constexpr int pollMs = 50;
    constexpr int polls = 20;
    server.Stop();
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [&server, poll, left = polls]() mutable {
        if (server.Idle() || --left <= 0) {
            poll->stop();
            QCoreApplication::quit();
        }
    });
    poll->start(pollMs);
}

} // namespace

int main(int argc, char** argv) {
    // Qt's own event loop for sockets: GLib's wakes itself with a write each time a socket's
    // write notifier is switched on or off, which this server does for every message it sends.
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QString problem;
    const auto options = ServerOptions::Parse(QCoreApplication::arguments(), problem);
    if (!options) {
        return Fail(problem);
    }
    const auto version = talemoot::server::VersionDocument::Load(options->versionFile, problem);
    if (!version) {
        return Fail(problem);
    }
    if (!CatchStopSignals()) {
        return Fail(QStringLiteral("cannot catch SIGTERM"));
    }
    try {
        Server server(*options, *version);
        const auto port = server.Listen(*options, problem);
        if (!port) {
            return Fail(problem);
        }
        QSocketNotifier stopSignal(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(&stopSignal, &QSocketNotifier::activated, &stopSignal, [&] {
            stopSignal.setEnabled(false);
            StopSoon(server);
        });
        QString host = options->address.toString();
        if (options->address.protocol() == QAbstractSocket::IPv6Protocol) {
            host = QLatin1Char('[') + host + QLatin1Char(']');
        }
        std::cout << "listening on " << host.toStdString() << ':' << *port << std::endl;
        return QCoreApplication::exec();
    } catch (const std::exception& error) {
        return Fail(QString::fromUtf8(error.what()));
    }
}
