#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "platform/DiagnosticLog.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace talemoot {

namespace platform {
class CrashReporter;
}
namespace ui {
class Label;
class Widget;
} // namespace ui
class ErrorLogView;

// The one place every subsystem reports a data problem or an unexpected state.
// A report never stops the caller: it goes to the diagnostic log, the in-app
// error log and the unread badges, and to the crash reporter when asked.
class ErrorLogger : public engine::SceneObject, public engine::Singleton<ErrorLogger> {
public:
    // Subscribes to the diagnostic log for the whole of its life.
    ErrorLogger(platform::DiagnosticLog& log, platform::CrashReporter& crashReporter);
    ~ErrorLogger() override;

    // Reports one error text; with notify false nothing goes to the crash reporter.
    // Before the reporter exists the text only reaches standard error.
    static void Log(std::string_view error, bool notify = true);

    // Receives every diagnostic line; handles only uncaught exceptions.
    void LogException(std::string_view condition, std::string_view stackTrace, platform::LogKind type);

    void ShowCounts();
    void ClearCounts();
    std::int32_t UnreadCount() const { return unreadCount; }

    ErrorLogView* errorLogView = nullptr;
    std::vector<ui::Label*> errorCounts;
    std::vector<ui::Widget*> errorButtons;
    std::vector<ui::Widget*> errorNotifications;

private:
    void Report(std::string_view error, bool notify);

    platform::DiagnosticLog& log;
    platform::CrashReporter& crashReporter;
    std::size_t subscription = 0;
    std::int32_t unreadCount = 0;
};

} // namespace talemoot
