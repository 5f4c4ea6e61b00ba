/*
 * Gathers reported errors and uncaught exceptions into one growing text and an unread count.
 * Reports enter through the static Log, exceptions through the diagnostic log subscription; both
 * end in AddToErrorLog, which stamps the time, stores the line, runs reported and then raises the
 * count. The constructor points the scene's reporter and the error report handler at Log, and the
 * destructor undoes this.
 */
#include "sync/ErrorLogger.h"

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "util/ErrorReport.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

namespace talemoot {

ErrorLogger::ErrorLogger(platform::DiagnosticLog& diagnosticLog, platform::CrashReporter& reporter)
    : SceneObject("ErrorLogger")
    , log(diagnosticLog)
    , crashReporter(reporter) {
    subscription = log.Subscribe(
        [this](const platform::LogLine& line) { LogException(line.condition, line.stackTrace, line.kind); });
    GetScene().missingReporter = [](std::string_view text) {
        Log(text);
    };
    SetErrorReportHandler([](std::string_view error, bool notify) { Log(error, notify); });
}

ErrorLogger::~ErrorLogger() {
    log.Unsubscribe(subscription);
    GetScene().missingReporter = nullptr;
    // Another reporter that took over keeps the handler.
    if (instance == nullptr || instance == this) {
        SetErrorReportHandler(nullptr);
    }
}

void ErrorLogger::Log(std::string_view error, bool notify) {
    if (instance) {
        instance->Report(error, notify);
    } else {
        std::cerr << error << '\n';
    }
}

void ErrorLogger::Report(std::string_view error, bool notify) {
    if (notify) {
        crashReporter.SendMessage(error);
    }
    // A warning line: LogException ignores it, so the report does not feed itself.
    log.Warning(error);
    AddToErrorLog(error);
}

void ErrorLogger::LogException(std::string_view condition, std::string_view stackTrace,
                               platform::LogKind type) {
    if (type != platform::LogKind::exception) {
        return;
    }
    std::string text = "uncaught exception: ";
    text += condition;
    text += '\n';
    text += stackTrace;
    AddToErrorLog(text);
}

void ErrorLogger::AddToErrorLog(std::string_view text) {
    const std::shared_ptr<const std::string> time = TimeText();
    fullText.append(*time).append(": ").append(text).append("\n");
    // The line is stored before the callbacks run, so an error reported by one of them lands after
    // it in fullText, though its count is shown first.
    reported.Run(Entry{*time, text});
    ShowCounts();
}

std::shared_ptr<const std::string> ErrorLogger::TimeText() {
    const engine::UtcTime now = GetScene().GetClock().UtcNow();
    // Floor rounds down before 1970 too: -0.5 s belongs to second -1, not 0.
    const std::int64_t second = std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count();
    // The zone as the environment names it; none is not the same as an empty name.
    const char* zone = std::getenv("TZ");
    const std::optional<std::string_view> zoneName =
        zone ? std::optional<std::string_view>(zone) : std::nullopt;
    // timeTextSecond starts unset, so the first call makes the text even without a zone. A changed
    // zone gives another local time within the same second.
    if (second != timeTextSecond || zoneName != timeTextZone) {
        timeText = std::make_shared<const std::string>(engine::Clock::LocalText(now));
        timeTextSecond = second;
        timeTextZone = zoneName ? std::optional<std::string>(*zoneName) : std::nullopt;
    }
    return timeText;
}

void ErrorLogger::ShowCounts() {
    // Wraps instead of overflowing.
    unreadCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(unreadCount) + 1u);
    countsShown.Run(unreadCount);
}

void ErrorLogger::ClearCounts() {
    unreadCount = 0;
    countsCleared.Run();
}

} // namespace talemoot
