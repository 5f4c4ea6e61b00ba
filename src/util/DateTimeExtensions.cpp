#include "util/DateTimeExtensions.h"

#include "util/ErrorReport.h"
#include "util/NumberText.h"

#include <ctime>
#include <string>

namespace talemoot::DateTimeExtensions {

namespace {

// The count clamped to the years 1 to 9999, with a report when it was outside.
int64_t Clamped(int64_t count, std::string_view what) {
    if (count >= minUnixMilliseconds && count <= maxUnixMilliseconds) {
        return count;
    }
    ReportError(std::string(what) + " outside the years 1 to 9999, clamped: " + NumberText::Format(count));
    return count < minUnixMilliseconds ? minUnixMilliseconds : maxUnixMilliseconds;
}

// The calendar fields of a local time, with daylight saving left for the time zone to decide.
std::tm Fields(std::chrono::local_seconds time) {
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    std::tm fields{};
    fields.tm_year = static_cast<int>(date.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.tm_hour = static_cast<int>(clock.hours().count());
    fields.tm_min = static_cast<int>(clock.minutes().count());
    fields.tm_sec = static_cast<int>(clock.seconds().count());
    fields.tm_isdst = -1;
    return fields;
}

} // namespace

engine::UtcTime ToUnixDateTime(int64_t milliseconds) {
    return engine::UtcTime(std::chrono::milliseconds(Clamped(milliseconds, "Unix time")));
}

int64_t ToUnixTimestamp(engine::UtcTime time) {
    return Clamped(time.time_since_epoch().count(), "date-time");
}

int64_t ToUnixTimestamp(LocalTime time) {
    const LocalTime clamped{
        std::chrono::milliseconds(Clamped(time.time_since_epoch().count(), "local date-time"))};
    const auto seconds = std::chrono::floor<std::chrono::seconds>(clamped);
    const auto rest = static_cast<int>((clamped - seconds).count());
    // A local time near either end may fall just outside the range once its zone is applied.
    return Clamped(engine::Clock::FromLocal(Fields(seconds), rest).time_since_epoch().count(), "date-time");
}

} // namespace talemoot::DateTimeExtensions
