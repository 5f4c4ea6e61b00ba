#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <deque>

namespace talemoot::server {

// Tries counted by key (an account, an address) over a window of time. A key that reaches
// the most within the window is locked out for the window's length from then on.
class Attempts {
public:
    Attempts(int most, qint64 windowMs);

    // How much longer the key is locked out: 0 when it is not.
    qint64 LockedForMs(const QString& key, qint64 nowMs);
    void Count(const QString& key, qint64 nowMs);

private:
    struct Tries {
        std::deque<qint64> atMs;
        qint64 lockedUntilMs = 0;
    };

    // Forgets the keys that have nothing left within the window.
    void Sweep(qint64 nowMs);

    int most;
    qint64 windowMs;
    QHash<QString, Tries> tries;
    qint64 nextSweepMs = 0;
};

} // namespace talemoot::server
