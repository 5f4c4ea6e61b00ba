#pragma once

#include "engine/Clock.h"

#include <chrono>
#include <cstdint>

// Times as Unix milliseconds, the form they take inside change records. Date-times cover the
// years 1 to 9999: a value outside is reported and clamped to the nearest end.
namespace talemoot::DateTimeExtensions {

// A time without a zone: the device's local time.
using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

// The first and last millisecond of the years 1 to 9999, UTC.
inline constexpr int64_t minUnixMilliseconds = -62135596800000;
inline constexpr int64_t maxUnixMilliseconds = 253402300799999;

// The UTC time the given milliseconds after 1970-01-01 00:00:00 UTC.
engine::UtcTime ToUnixDateTime(int64_t milliseconds);

// The milliseconds from 1970-01-01 00:00:00 UTC to the time.
int64_t ToUnixTimestamp(engine::UtcTime time);
// The same for a local time of the device's time zone (TZ).
int64_t ToUnixTimestamp(LocalTime time);

} // namespace talemoot::DateTimeExtensions
