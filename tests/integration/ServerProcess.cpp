/*
 * Runs the server binary as a child process and learns its port from the first line it prints. The
 * constructor starts it with port 0; StartOnce() keeps the port the server reports, and later
 * starts pass that number again, so the address survives a kill. What the child writes to stderr
 * is gathered into one growing text by Kill(), Log() and a failed start.
 */
#include "ServerProcess.h"

#include "Child.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QRegularExpression>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace talemoot::integration {

ServerProcess::ServerProcess() {
    process.setProgram(QStringLiteral(TALEMOOT_SERVER_BINARY));
    EXPECT_TRUE(Start()) << Log().toStdString();
}

ServerProcess::~ServerProcess() {
    KillChild(process);
}

bool ServerProcess::Start() {
    // Right after a kill the port may still be held for a moment.
    QDeadlineTimer deadline(3000);
    while (!StartOnce()) {
        // Checked after a failed try, so at least one start is attempted.
        if (deadline.hasExpired()) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

bool ServerProcess::StartOnce() {
    process.setArguments({QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port),
                          QStringLiteral("--data"), data.path()});
    StartChild(process);
    if (!process.waitForStarted(5000)) {
        return false;
    }
    QDeadlineTimer deadline(5000);
    while (!process.canReadLine() && process.state() == QProcess::Running && !deadline.hasExpired()) {
        process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    // After a timeout or an early exit this line is empty or partial, fails the match and counts
    // as a failed start.
    const QString line = QString::fromUtf8(process.readLine()).trimmed();
    const auto match =
        QRegularExpression(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)$")).match(line);
    if (!match.hasMatch()) {
        KillChild(process);
        log += QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    port = match.captured(1).toUShort();
    return true;
}

void ServerProcess::Kill() {
    KillChild(process);
    log += QString::fromUtf8(process.readAllStandardError());
}

void ServerProcess::Pause() {
    // The id is 0 when nothing runs, and signalling 0 would stop the test's own process group.
    if (const qint64 pid = process.processId(); pid > 0) {
        ::kill(static_cast<pid_t>(pid), SIGSTOP);
    }
}

QString ServerProcess::Log() {
    log += QString::fromUtf8(process.readAllStandardError());
    return log;
}

} // namespace talemoot::integration
