/*
 * Passes each line to the platform's output and then to the subscribers. The subscriber list is
 * swapped for a changed copy under the mutex, while Write calls a snapshot of it with the mutex
 * released.
 */
#include "platform/DiagnosticLog.h"

#include <iostream>
#include <string>

namespace talemoot::platform {

std::size_t DiagnosticLog::Subscribe(Subscriber subscriber) {
    std::lock_guard lock(mutex);
    auto next = std::make_shared<Subscribers>(*subscribers);
    next->emplace_back(nextToken, std::move(subscriber));
    subscribers = std::move(next);
    return nextToken++;
}

void DiagnosticLog::Unsubscribe(std::size_t token) {
    std::lock_guard lock(mutex);
    auto next = std::make_shared<Subscribers>(*subscribers);
    // An unknown token removes nothing. A Write already holding the old list may still call the
    // subscriber after this returns.
    std::erase_if(*next, [token](const auto& entry) { return entry.first == token; });
    subscribers = std::move(next);
}

void DiagnosticLog::Write(const LogLine& line) {
    Emit(line);
    std::shared_ptr<const Subscribers> now;
    {
        std::lock_guard lock(mutex);
        now = subscribers;
    }
    // Runs unlocked, so a subscriber can subscribe or unsubscribe here without deadlock.
    for (const auto& entry : *now) {
        entry.second(line);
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
    // Reached only by a value outside the named kinds.
    return "log";
}

void StderrDiagnosticLog::Emit(const LogLine& line) {
    // Made whole first: standard error is unbuffered, so every piece written alone would be a
    // system call of its own, and lines of two threads could interleave.
    const std::string_view kind = LogKindName(line.kind);
    std::string text;
    // The 5 covers "[", "] " and two line ends.
    text.reserve(kind.size() + line.condition.size() + line.stackTrace.size() + 5);
    text.append("[").append(kind).append("] ").append(line.condition).append("\n");
    if (!line.stackTrace.empty()) {
        text.append(line.stackTrace).append("\n");
    }
    std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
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
    // Write calls Emit without holding the base's mutex, so the stored lines need this lock of
    // their own.
    std::lock_guard lock(linesMutex);
    lines.push_back(line);
}

} // namespace talemoot::platform
