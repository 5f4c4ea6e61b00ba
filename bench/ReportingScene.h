#pragma once

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "sync/ErrorLogger.h"

namespace talemoot::bench {

// A scene on the system clock whose reports go to a diagnostic log nobody reads.
struct ReportingScene {
    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    ErrorLogger& errorLogger = scene.Create<ErrorLogger>(log, crashReporter);
};

} // namespace talemoot::bench
