#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "platform/DiagnosticLog.h"
#include "util/CallbackList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

namespace platform {
class CrashReporter;
}

// The one place every subsystem reports a data problem or an unexpected state.
// A report never stops the caller: it goes to the crash reporter when asked, to the
// diagnostic log, then to the error log and the unread count, which the screens show
// through the callback lists.
class ErrorLogger : public engine::SceneObject, public engine::Singleton<ErrorLogger> {
public:
    // One line of the error log: the local time it was added and its text, valid while the
    // callbacks it is handed to run.
    struct Entry {
        std::string_view time;
        std::string_view text;
    };

    // Subscribes to the diagnostic log for the whole of its life.
    ErrorLogger(platform::DiagnosticLog& log, platform::CrashReporter& crashReporter);
    ~ErrorLogger() override;

    // Reports one error text; with notify false nothing goes to the crash reporter.
    // Before the reporter exists the text only reaches standard error.
    static void Log(std::string_view error, bool notify = true);

    // Receives every diagnostic line; handles only uncaught exceptions.
    void LogException(std::string_view condition, std::string_view stackTrace, platform::LogKind type);

    // One more unread error, then countsShown.
    void ShowCounts();
    // Every error read, then countsCleared.
    void ClearCounts();
    std::int32_t UnreadCount() const { return unreadCount; }

    // Every line of the error log as time ": " text and a line break, oldest first.
    const std::string& FullText() const { return fullText; }

    // Runs with each line added to the error log, reports and uncaught exceptions alike,
    // before the count goes up.
    CallbackList<const Entry&> reported;
    // Runs with the new unread count.
    CallbackList<std::int32_t> countsShown;
    CallbackList<> countsCleared;

private:
    void Report(std::string_view error, bool notify);
    void AddToErrorLog(std::string_view text);
    // The local time text of the report: reports of one second in one time zone share it, so a
    // burst of them makes it once. Held by each report under way, so that a report made while
    // another is handed on leaves the other's time as it was.
    std::shared_ptr<const std::string> TimeText();

    platform::DiagnosticLog& log;
    platform::CrashReporter& crashReporter;
    std::size_t subscription = 0;
    std::int32_t unreadCount = 0;
    std::string fullText;
    std::optional<std::int64_t> timeTextSecond;
    std::optional<std::string> timeTextZone;
    std::shared_ptr<const std::string> timeText;
};

} // namespace talemoot
