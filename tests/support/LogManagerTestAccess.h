#pragma once

#include "sync/Log.h"
#include "sync/LogManager.h"

#include <vector>

namespace talemoot::testing {

// The log keeper's processed logs, open to change: for tests of states that taking logs
// never makes, such as an equal log anywhere but at the end.
struct LogManagerTestAccess {
    static std::vector<Log>& ProcessedLogs(LogManager& logs) { return logs.processedLogs; }
};

} // namespace talemoot::testing
