#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace talemoot::integration {

// The real server binary on a loopback port that stays the same across restarts, so that the
// devices find it again, with a data folder of its own.
class ServerProcess {
public:
    // Starts on a free port; the test fails when it does not come up.
    ServerProcess();
    // Kills it when still running.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts again on the same port and data folder; false when it did not come up.
    bool Start();
    // SIGKILL, no chance to close anything.
    void Kill();
    // SIGSTOP: it reads and answers nothing more until it is killed.
    void Pause();

    quint16 Port() const { return port; }
    // What it wrote to stderr.
    QString Log();

private:
    bool StartOnce();

    QTemporaryDir data;
    QProcess process;
    quint16 port = 0;
    QString log;
};

} // namespace talemoot::integration
