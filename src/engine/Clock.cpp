/*
 * Measures frame times and converts between UTC and local calendar time. SystemClock supplies two
 * sources: wall time for dates and a steady count for durations, which BeginFrame uses.
 */
#include "engine/Clock.h"

#include <charconv>

namespace talemoot::engine {

void Clock::BeginFrame() {
    const double now = RealtimeSeconds();
    // The first frame has no predecessor, so its delta is 0. Subtracting as doubles before
    // narrowing keeps short frames exact on a large clock value.
    frameDelta = started ? static_cast<float>(now - frameTime) : 0.0f;
    frameTime = now;
    started = true;
}

std::tm Clock::ToLocal(UtcTime time) {
    // Floor also rounds times before the epoch down: -1 ms belongs to second -1, not 0.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const std::time_t t = static_cast<std::time_t>(seconds.time_since_epoch().count());
    std::tm local{};
    // localtime_r need not read the time zone setting itself.
    tzset();
    localtime_r(&t, &local);
    return local;
}

UtcTime Clock::FromLocal(const std::tm& local, int milliseconds) {
    // mktime rewrites its argument, so it works on a copy.
    std::tm copy = local;
    tzset();
    const std::time_t t = mktime(&copy);
    return UtcTime(std::chrono::milliseconds(static_cast<long long>(t) * 1000 + milliseconds));
}

namespace {

void AppendPadded(std::string& text, int value, int width) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // Pads 7 to 07 at width 2; longer numbers are never cut.
    for (auto length = end - digits; length < width; ++length) {
        text += '0';
    }
    text.append(digits, end);
}

} // namespace

std::string Clock::LocalText(UtcTime time) {
    const std::tm local = ToLocal(time);
    std::string text;
    // The calendar structure counts years from 1900 and months from 0.
    AppendPadded(text, local.tm_year + 1900, 4);
    text += '-';
    AppendPadded(text, local.tm_mon + 1, 2);
    text += '-';
    AppendPadded(text, local.tm_mday, 2);
    text += ' ';
    AppendPadded(text, local.tm_hour, 2);
    text += ':';
    AppendPadded(text, local.tm_min, 2);
    text += ':';
    AppendPadded(text, local.tm_sec, 2);
    return text;
}

UtcTime SystemClock::UtcNow() const {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

double SystemClock::RealtimeSeconds() const {
    using namespace std::chrono;
    // The starting point is arbitrary, so only differences mean anything; they never go negative
    // when the system time is changed.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace talemoot::engine
