#pragma once

#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "screens/common/ErrorLogView.h"
#include "screens/common/MenuButton.h"
#include "screens/common/ScreenHost.h"
#include "support/ManualClock.h"
#include "sync/ErrorLogger.h"

#include <string>
#include <string_view>
#include <vector>

namespace talemoot::testing {

// A fresh scene with the error reporter, its log view, the menu button and the screens' side of
// what model code shows, on a manual clock and in-memory platform ports. One per test.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    // Every text reported through ErrorLogger::Log, in order (uncaught exceptions left out).
    std::vector<std::string> Reports() const;
    // Whether a diagnostic line of the kind reads exactly the text.
    bool Logged(std::string_view text, platform::LogKind kind = platform::LogKind::log) const;
    // Runs frames, moving the clock by frameS before each.
    void Frames(int count, double frameS = 1.0 / 60.0);

    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    ManualClock clock;
    engine::Scene scene{clock, log};
    ErrorLogger& errorLogger;
    ErrorLogView& errorLogView;
    MenuButton& menuButton;
    ScreenHost& screens;
};

} // namespace talemoot::testing
