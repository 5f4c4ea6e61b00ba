/*
 * Checks conversion between Unix milliseconds and date-times, in UTC and in the device's local
 * time. Values outside the years 1 to 9999 are clamped to the nearest limit and reported, so tests
 * look at both the result and the reports. Local cases set the time zone through ScopedTimeZone,
 * one per block, so that one is gone before the next is made.
 */
#include "util/DateTimeExtensions.h"

#include "support/ScopedTimeZone.h"
#include "support/TestEnvironment.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace talemoot {
namespace {

using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ScopedTimeZone;
namespace D = DateTimeExtensions;

constexpr int64_t dayMs = 86400000;

TEST(DateTimeExtensionsTest, ToUnixDateTimeCountsMillisecondsFromTheEpoch) {
    testing::TestEnvironment env;
    EXPECT_EQ(D::ToUnixDateTime(0), sys_days{1970y / January / 1});
    EXPECT_EQ(D::ToUnixDateTime(dayMs), sys_days{1970y / January / 2});
    // Times before the epoch are negative and keep their milliseconds.
    EXPECT_EQ(D::ToUnixDateTime(-1), sys_days{1970y / January / 1} - 1ms);
    EXPECT_EQ(D::ToUnixTimestamp(D::ToUnixDateTime(1798286400123)), 1798286400123);
    EXPECT_THAT(env.Reports(), IsEmpty());
}

TEST(DateTimeExtensionsTest, TimesOutsideTheYears1To9999AreClampedAndReported) {
    testing::TestEnvironment env;
    const engine::UtcTime first = sys_days{year{1} / January / 1};
    const engine::UtcTime last = sys_days{year{9999} / December / 31} + 24h - 1ms;
    EXPECT_EQ(D::ToUnixDateTime(D::minUnixMilliseconds), first);
    EXPECT_EQ(D::ToUnixDateTime(D::maxUnixMilliseconds), last);
    EXPECT_THAT(env.Reports(), IsEmpty());

    // One millisecond past the limit is already clamped, while the limits themselves pass without
    // a report. The report carries the value as given, not the clamped one.
    EXPECT_EQ(D::ToUnixDateTime(D::minUnixMilliseconds - 1), first);
    EXPECT_EQ(D::ToUnixDateTime(INT64_MAX), last);
    EXPECT_EQ(D::ToUnixTimestamp(last + 1ms), D::maxUnixMilliseconds);
    EXPECT_THAT(env.Reports(),
                ElementsAre("Unix time outside the years 1 to 9999, clamped: -62135596800001",
                            "Unix time outside the years 1 to 9999, clamped: 9223372036854775807",
                            "date-time outside the years 1 to 9999, clamped: 253402300800000"));
}

TEST(DateTimeExtensionsTest, LocalTimesAreTakenInTheDevicesTimeZone) {
    testing::TestEnvironment env;
    const local_days newYear{2026y / January / 1};
    {
        ScopedTimeZone zone("JST-9");
        // In this zone notation the sign is reversed: -9 means nine hours ahead of UTC. So 9:00 on
        // New Year's Day is midnight UTC, plus the 5 milliseconds.
        EXPECT_EQ(D::ToUnixTimestamp(newYear + 9h + 5ms), 1767225600005);
    }
    {
        // Daylight saving: noon in July is 16:00 UTC, noon in January 17:00 UTC.
        ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
        // The zone's rule runs daylight saving from the second Sunday in March to the first Sunday
        // in November, so July is four hours behind UTC and January five.
        EXPECT_EQ(D::ToUnixTimestamp(local_days{2026y / July / 1} + 12h),
                  D::ToUnixTimestamp(sys_days{2026y / July / 1} + 16h));
        EXPECT_EQ(D::ToUnixTimestamp(newYear + 12h), D::ToUnixTimestamp(sys_days{2026y / January / 1} + 17h));
        // Before the epoch, milliseconds still count forwards within their second.
        EXPECT_EQ(D::ToUnixTimestamp(local_days{1969y / December / 31} + 19h - 1ms), -1);
    }
    {
        ScopedTimeZone zone("UTC");
        // With no offset, the local limits fall exactly on the UTC limits, so the first moment of
        // year 1 needs no clamping and that of year 10000 does.
        EXPECT_EQ(D::ToUnixTimestamp(local_days{year{1} / January / 1}), D::minUnixMilliseconds);
        EXPECT_THAT(env.Reports(), IsEmpty());
        EXPECT_EQ(D::ToUnixTimestamp(local_days{year{10000} / January / 1}), D::maxUnixMilliseconds);
        EXPECT_EQ(env.Reports().size(), 1u);
    }
}

} // namespace
} // namespace talemoot
