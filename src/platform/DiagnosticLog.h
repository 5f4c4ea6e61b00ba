#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::platform {

enum class LogKind { log, warning, error, exception };

struct LogLine {
    LogKind kind;
    std::string condition; // the text; for an exception, its message
    std::string stackTrace;
};

// The platform's diagnostic output. Every line is handed to the subscribers
// in the order they subscribed; lines are never shown to the user.
class DiagnosticLog {
public:
    using Subscriber = std::function<void(const LogLine&)>;

    virtual ~DiagnosticLog() = default;

    void Log(std::string_view text) { Write({LogKind::log, std::string(text), {}}); }
    void Warning(std::string_view text) { Write({LogKind::warning, std::string(text), {}}); }
    void Error(std::string_view text) { Write({LogKind::error, std::string(text), {}}); }
    void Exception(std::string_view message, std::string_view stackTrace) {
        Write({LogKind::exception, std::string(message), std::string(stackTrace)});
    }

    // Returns a token for Unsubscribe.
    std::size_t Subscribe(Subscriber subscriber);
    void Unsubscribe(std::size_t token);

protected:
    // Where the line goes on this platform (stderr, the device log, memory).
    virtual void Emit(const LogLine& line) = 0;

private:
    using Subscribers = std::vector<std::pair<std::size_t, Subscriber>>;

    void Write(const LogLine& line);

    std::mutex mutex;
    // Replaced whole, never changed: a line goes to the list as it stood when the line was
    // written, which it holds without copying, while a subscriber may subscribe or unsubscribe.
    std::shared_ptr<const Subscribers> subscribers = std::make_shared<const Subscribers>();
    std::size_t nextToken = 1;
};

// Writes every line to standard error.
class StderrDiagnosticLog final : public DiagnosticLog {
protected:
    void Emit(const LogLine& line) override;
};

// Keeps every line, for tests and for an in-app view.
class MemoryDiagnosticLog final : public DiagnosticLog {
public:
    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogKind kind) const;

protected:
    void Emit(const LogLine& line) override;

private:
    mutable std::mutex linesMutex;
    std::vector<LogLine> lines;
};

std::string_view LogKindName(LogKind kind);

} // namespace talemoot::platform
