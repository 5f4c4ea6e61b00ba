#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::platform {

// The crash-reporting service; only its send-a-message operation is used.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void SendMessage(std::string_view message) = 0;
};

// Keeps every message; the app uses it where no crash service exists.
class MemoryCrashReporter final : public CrashReporter {
public:
    void SendMessage(std::string_view message) override;
    std::vector<std::string> Messages() const;

private:
    mutable std::mutex mutex;
    std::vector<std::string> messages;
};

} // namespace talemoot::platform
