#include "sync/UnixTime.h"

#include "sync/ErrorLogger.h"
#include "util/NumberText.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace talemoot::UnixTime {
namespace {

// Seconds the device's zone is ahead of UTC at a UTC instant.
int64_t UtcOffsetSeconds(std::time_t utc) {
    std::tm local{};
    if (localtime_r(&utc, &local) == nullptr) {
        return 0;
    }
    return static_cast<int64_t>(timegm(&local)) - static_cast<int64_t>(utc);
}

} // namespace

engine::UtcTime FromLocal(LocalTime local) {
    using std::chrono::milliseconds;
    const int64_t ms = local.time_since_epoch().count();
    // Far outside the calendar there is no zone to apply, and the sums below could overflow.
    if (ms < firstMs - 1'000'000'000 || ms > lastMs + 1'000'000'000) {
        return engine::UtcTime(milliseconds(ms));
    }
    tzset();
    const auto seconds =
        static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(local).time_since_epoch().count());
    // Reading the local time as UTC is off by the zone's offset. The offset found there may be
    // the one from the other side of a change of offset; the one at the corrected guess is not.
    const int64_t guess = seconds - UtcOffsetSeconds(seconds);
    const int64_t offset = UtcOffsetSeconds(static_cast<std::time_t>(guess));
    return engine::UtcTime(milliseconds(ms - offset * 1000));
}

engine::UtcTime Clamped(int64_t unixMs, std::string_view what) {
    if (!InRange(unixMs)) {
        ErrorLogger::Log(std::string(what) + " out of range, clamped: " + NumberText::Format(unixMs));
    }
    return engine::UtcTime(std::chrono::milliseconds(std::clamp(unixMs, firstMs, lastMs)));
}

engine::UtcTime Clamped(engine::UtcTime time, std::string_view what) {
    return Clamped(static_cast<int64_t>(time.time_since_epoch().count()), what);
}

} // namespace talemoot::UnixTime
