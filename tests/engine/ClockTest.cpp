/*
 * Checks that one UTC instant reads as the right local time in three zones and converts back to
 * the same instant.
 */
#include "engine/Clock.h"

#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace talemoot::engine {
namespace {

TEST(ClockTest, LocalTimeFollowsTheTimeZone) {
    const UtcTime time{std::chrono::milliseconds(1798286400123)}; // 2026-12-26 12:00:00.123 UTC
    // In these POSIX zone names the number counts hours west of UTC, so JST-9 is nine hours ahead:
    // 12:00 reads 21:00.
    for (const auto& [zone, expected] :
         std::vector<std::pair<const char*, const char*>>{{"UTC", "2026-12-26 12:00:00"},
                                                          {"JST-9", "2026-12-26 21:00:00"},
                                                          {"EST5", "2026-12-26 07:00:00"}}) {
        const testing::ScopedTimeZone scoped(zone);
        EXPECT_EQ(Clock::LocalText(time), expected) << zone;
        // The 123 milliseconds go in separately to restore the full instant.
        EXPECT_EQ(Clock::FromLocal(Clock::ToLocal(time), 123), time) << zone;
    }
}

} // namespace
} // namespace talemoot::engine
