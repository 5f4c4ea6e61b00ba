/*
 * Runs SQLite checkpoints on a background thread. The constructor waits until that thread has
 * tried to open the database; after that Written only raises a flag, which the thread picks up.
 * One mutex and one condition variable serve both directions, and the destructor raises its own
 * flag and joins.
 */
#include "Checkpointer.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <chrono>
#include <iostream>

namespace talemoot::server {
namespace {

// Writes that follow one another this closely share one checkpoint.
constexpr std::chrono::milliseconds gathering{50};

const QString connectionName = QStringLiteral("talemoot-checkpoint");

} // namespace

Checkpointer::Checkpointer(const QString& file)
    : thread([this, file] { Run(file); }) {
    std::unique_lock lock(mutex);
    wake.wait(lock, [this] { return opened; });
}

Checkpointer::~Checkpointer() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void Checkpointer::Written() {
    const std::lock_guard lock(mutex);
    if (!written) {
        written = true;
        wake.notify_all();
    }
}

void Checkpointer::Run(const QString& file) {
    {
        // Qt ties a connection to the thread that created it, so it is opened here and not in the
        // constructor.
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        connection.setDatabaseName(file);
        const bool open = connection.open();
        if (!open) {
            std::cerr << "cannot open the database for checkpoints: "
                      << connection.lastError().text().toStdString() << std::endl;
        }
        {
            const std::lock_guard lock(mutex);
            opened = true;
            running = open;
        }
        wake.notify_all();
        std::unique_lock lock(mutex);
        while (open) {
            wake.wait(lock, [this] { return written || stopping; });
            // True only when stopping, which ends the loop without another checkpoint. Otherwise
            // the full wait passes: writes at 0, 10 and 40 ms share the checkpoint at about 50 ms.
            if (wake.wait_for(lock, gathering, [this] { return stopping; })) {
                break;
            }
            // Cleared before the checkpoint, so a write arriving while it runs sets the flag again
            // and gets another round.
            written = false;
            lock.unlock();
            // Passive: it copies what no reader still needs and never waits for the writer.
            QSqlQuery checkpoint(connection);
            if (!checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"))) {
                std::cerr << "checkpoint failed: " << checkpoint.lastError().text().toStdString()
                          << std::endl;
            }
            lock.lock();
        }
        connection.close();
    }
    // The connection and its queries must be gone before the name is removed, hence the inner
    // scope.
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace talemoot::server
