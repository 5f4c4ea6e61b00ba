#pragma once

#include "sync/Log.h"

#include <QtCore/QString>
#include <vector>

namespace talemoot::integration {

// The game's logs as the server has them stored: signs in over plain HTTP, asks a channel of
// its own for every log and reads the batches; fails the test when any step does not work.
std::vector<Log> StoredLogs(quint16 port, const QString& email, const QString& password,
                            const QString& gameId);

} // namespace talemoot::integration
