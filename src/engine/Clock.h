#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace talemoot::engine {

using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

// Time as the scene sees it. Wall time and the monotonic clock come from the
// platform (or a test); frame time and delta are fixed at the start of each frame.
class Clock {
public:
    virtual ~Clock() = default;

    // Current UTC wall time.
    virtual UtcTime UtcNow() const = 0;
    // Seconds on a monotonic clock; only differences mean anything.
    virtual double RealtimeSeconds() const = 0;

    // Time and delta of the current frame, in seconds.
    double FrameTime() const { return frameTime; }
    float FrameDelta() const { return frameDelta; }
    void BeginFrame();

    // Local calendar time of a UTC instant in the process's time zone (TZ).
    static std::tm ToLocal(UtcTime time);
    // The UTC instant of a local calendar time (fields as localtime_r fills them).
    static UtcTime FromLocal(const std::tm& local, int milliseconds = 0);
    // A local time as "2026-12-26 14:03:07".
    static std::string LocalText(UtcTime time);

private:
    bool started = false;
    double frameTime = 0;
    float frameDelta = 0;
};

class SystemClock final : public Clock {
public:
    UtcTime UtcNow() const override;
    double RealtimeSeconds() const override;
};

} // namespace talemoot::engine
