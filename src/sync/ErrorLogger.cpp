#include "sync/ErrorLogger.h"

#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "screens/common/ErrorLogView.h"
#include "screens/common/MenuButton.h"
#include "ui/Label.h"
#include "util/ErrorReport.h"

#include <iostream>
#include <string>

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
    if (errorLogView) {
        errorLogView->Log(error);
    }
    ShowCounts();
}

void ErrorLogger::LogException(std::string_view condition, std::string_view stackTrace,
                               platform::LogKind type) {
    if (type != platform::LogKind::exception) {
        return;
    }
    if (errorLogView) {
        std::string text = "uncaught exception: ";
        text += condition;
        text += '\n';
        text += stackTrace;
        errorLogView->Log(text);
    }
    ShowCounts();
}

void ErrorLogger::ShowCounts() {
    ++unreadCount;
    for (ui::Widget* button : errorButtons) {
        button->SetActive(true);
    }
    for (ui::Widget* badge : errorNotifications) {
        badge->SetActive(true);
    }
    const std::string count = std::to_string(unreadCount);
    for (ui::Label* label : errorCounts) {
        label->SetText(count);
    }
    if (MenuButton::instance) {
        MenuButton::instance->ShowErrorNotification();
    }
}

void ErrorLogger::ClearCounts() {
    unreadCount = 0;
    if (MenuButton::instance) {
        MenuButton::instance->ClearErrorNotification();
    }
    for (ui::Widget* badge : errorNotifications) {
        badge->SetActive(false);
    }
}

} // namespace talemoot
