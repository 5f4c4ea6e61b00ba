#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace talemoot::engine {
namespace {

class ClockTest : public ::testing::Test {
protected:
    ~ClockTest() override {
        unsetenv("TZ");
        tzset();
    }
    static void SetZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
};

TEST_F(ClockTest, LocalTimeFollowsTheTimeZone) {
    const UtcTime time{std::chrono::milliseconds(1798286400123)}; // 2026-12-26 12:00:00.123 UTC
    SetZone("UTC");
    EXPECT_EQ(Clock::LocalText(time), "2026-12-26 12:00:00");
    SetZone("JST-9");
    EXPECT_EQ(Clock::LocalText(time), "2026-12-26 21:00:00");
    SetZone("EST5");
    EXPECT_EQ(Clock::LocalText(time), "2026-12-26 07:00:00");
    EXPECT_EQ(Clock::FromLocal(Clock::ToLocal(time), 123), time);
}

} // namespace
} // namespace talemoot::engine
