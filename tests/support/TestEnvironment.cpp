/*
 * Builds a started scene with the error and screen components in it, and lets tests read what was
 * logged and step time by hand.
 */
#include "support/TestEnvironment.h"

#include <algorithm>

namespace talemoot::testing {

TestEnvironment::TestEnvironment()
    : errorLogger(scene.Create<ErrorLogger>(log, crashReporter))
    , errorLogView(scene.Create<ErrorLogView>(errorLogger))
    , menuButton(scene.Create<MenuButton>())
    , screens(scene.Create<ScreenHost>()) {
    // Runs after the initializer list, so all four components exist when the scene starts.
    scene.Start();
}

TestEnvironment::~TestEnvironment() = default;

std::vector<std::string> TestEnvironment::Reports() const {
    std::vector<std::string> reports;
    for (const auto& entry : errorLogView.Entries()) {
        if (!entry.starts_with("uncaught exception: ")) {
            reports.push_back(entry);
        }
    }
    return reports;
}

bool TestEnvironment::Logged(std::string_view text, platform::LogKind kind) const {
    const auto lines = log.Texts(kind);
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

void TestEnvironment::Frames(int count, double frameS) {
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so each Tick runs at its new time; Frames(60) covers about one
        // second.
        clock.Advance(frameS);
        scene.Tick();
    }
}

} // namespace talemoot::testing
