#pragma once

#include <QtCore/QDateTime>

namespace talemoot::server::Clock {

// Unix milliseconds.
inline qint64 NowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace talemoot::server::Clock
