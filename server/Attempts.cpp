/*
 * Keeps a queue of recent times per key, dropping old ones as new tries are counted; a full queue
 * becomes a lockout and starts empty again.
 */
#include "Attempts.h"

#include <algorithm>

namespace talemoot::server {

Attempts::Attempts(int mostTries, qint64 window)
    : most(mostTries)
    , windowMs(window) {}

qint64 Attempts::LockedForMs(const QString& key, qint64 nowMs) {
    const auto found = tries.constFind(key);
    return found == tries.constEnd() ? 0 : std::max<qint64>(0, found->lockedUntilMs - nowMs);
}

void Attempts::Count(const QString& key, qint64 nowMs) {
    Sweep(nowMs);
    Tries& counted = tries[key];
    counted.atMs.push_back(nowMs);
    // The time just pushed ends this loop, so the queue never runs empty here as long as windowMs
    // is above zero.
    while (counted.atMs.front() <= nowMs - windowMs) {
        counted.atMs.pop_front();
    }
    if (static_cast<int>(counted.atMs.size()) >= most) {
        counted.atMs.clear();
        counted.lockedUntilMs = nowMs + windowMs;
    }
}

void Attempts::Sweep(qint64 nowMs) {
    // Sweeps at most once per window length.
    if (nowMs < nextSweepMs) {
        return;
    }
    nextSweepMs = nowMs + windowMs;
    tries.removeIf([&](const auto& entry) {
        const Tries& counted = entry.value();
        return counted.lockedUntilMs <= nowMs &&
               (counted.atMs.empty() || counted.atMs.back() <= nowMs - windowMs);
    });
}

} // namespace talemoot::server
