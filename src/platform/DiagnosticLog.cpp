#include "platform/DiagnosticLog.h"

#include <iostream>

namespace talemoot::platform {

std::size_t DiagnosticLog::Subscribe(Subscriber subscriber) {
    std::lock_guard lock(mutex);
    subscribers.emplace_back(nextToken, std::move(subscriber));
    return nextToken++;
}

void DiagnosticLog::Unsubscribe(std::size_t token) {
    std::lock_guard lock(mutex);
    std::erase_if(subscribers, [token](const auto& entry) { return entry.first == token; });
}

void DiagnosticLog::Write(const LogLine& line) {
    Emit(line);
    std::vector<Subscriber> copy;
    {
        std::lock_guard lock(mutex);
        for (const auto& entry : subscribers) {
            copy.push_back(entry.second);
        }
    }
    for (const auto& subscriber : copy) {
        subscriber(line);
    }
}

std::string_view LogKindName(LogKind kind) {
    switch (kind) {
    case LogKind::log:
        return "log";
    case LogKind::warning:
        return "warning";
    case LogKind::error:
        return "error";
    case LogKind::exception:
        return "exception";
    }
    return "log";
}

void StderrDiagnosticLog::Emit(const LogLine& line) {
    std::cerr << '[' << LogKindName(line.kind) << "] " << line.condition << '\n';
    if (!line.stackTrace.empty()) {
        std::cerr << line.stackTrace << '\n';
    }
}

std::vector<LogLine> MemoryDiagnosticLog::Lines() const {
    std::lock_guard lock(linesMutex);
    return lines;
}

std::vector<std::string> MemoryDiagnosticLog::Texts(LogKind kind) const {
    std::lock_guard lock(linesMutex);
    std::vector<std::string> texts;
    for (const auto& line : lines) {
        if (line.kind == kind) {
            texts.push_back(line.condition);
        }
    }
    return texts;
}

void MemoryDiagnosticLog::Emit(const LogLine& line) {
    std::lock_guard lock(linesMutex);
    lines.push_back(line);
}

} // namespace talemoot::platform
