#include "support/TestEnvironment.h"

namespace talemoot::testing {

TestEnvironment::TestEnvironment()
    : errorLogger(scene.Create<ErrorLogger>(log, crashReporter)), errorLogView(scene.Create<ErrorLogView>()),
      menuButton(scene.Create<MenuButton>()) {
    errorLogger.errorLogView = &errorLogView;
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

void TestEnvironment::Frames(int count, double frameS) {
    for (int i = 0; i < count; ++i) {
        clock.Advance(frameS);
        scene.Tick();
    }
}

} // namespace talemoot::testing
