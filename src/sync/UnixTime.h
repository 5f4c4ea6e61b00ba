#pragma once

#include "engine/Clock.h"

#include <chrono>
#include <cstdint>
#include <string_view>

namespace talemoot::UnixTime {

// A wall-clock time of the device's time zone.
using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59.999Z in Unix milliseconds: the times that
// shared state holds and every device can show.
inline constexpr int64_t firstMs = -62135596800000;
inline constexpr int64_t lastMs = 253402300799999;

inline bool InRange(int64_t unixMs) {
    return unixMs >= firstMs && unixMs <= lastMs;
}

// The UTC instant of a local time, by the device's zone at that time.
engine::UtcTime FromLocal(LocalTime local);

// The time of Unix milliseconds that come from outside, moved into the range above when it
// lies beyond it; that is reported, naming what the time is.
engine::UtcTime Clamped(int64_t unixMs, std::string_view what);
engine::UtcTime Clamped(engine::UtcTime time, std::string_view what);

} // namespace talemoot::UnixTime
