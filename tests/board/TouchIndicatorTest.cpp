/*
 * Checks the touch markers by writing touches and mouse state into the shared pointer snapshot,
 * advancing frames, and reading which markers are active and where. Make builds the indicator on
 * an in-memory settings store, so a test stores the setting first if it wants markers from the
 * start. The snapshot outlives each test, so the fixture clears it on teardown.
 */
#include "board/TouchIndicator.h"

#include "engine/PointerSnapshot.h"
#include "platform/StoredSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

class TouchIndicatorTest : public ::testing::Test {
protected:
    ~TouchIndicatorTest() override { pointer = {}; }

    TouchIndicator& Make() {
        TouchIndicator& made = env.scene.Create<TouchIndicator>(settings);
        made.lingerDuration = 0.5f;
        env.Frames(1);
        return made;
    }
    bool Shown(const TouchIndicator& indicator, int marker) const {
        return indicator.indicators[static_cast<std::size_t>(marker)]->ActiveInHierarchy();
    }

    engine::PointerSnapshot& pointer = engine::PointerSnapshot::Current();
    // Declared before env, so the store is still alive while env tears down the indicator that was
    // created with it.
    platform::MemoryStoredSettings settings;
    testing::TestEnvironment env;
};

TEST_F(TouchIndicatorTest, WithoutTheSettingNoMarkerEverShows) {
    TouchIndicator& indicator = Make();
    EXPECT_FALSE(TouchIndicator::Enabled());
    EXPECT_FALSE(indicator.ActiveSelf());
    pointer.touchCapable = true;
    pointer.touches = {{{10, 20}, 1}};
    env.Frames(3);
    EXPECT_FALSE(Shown(indicator, 0));
}

TEST_F(TouchIndicatorTest, MarkersFollowTheTouchesAndLingerAfterThem) {
    settings.SetString("indicateTouches", "on");
    TouchIndicator& indicator = Make();
    ASSERT_TRUE(indicator.ActiveSelf());
    pointer.touchCapable = true;
    pointer.touches = {{{10, 20}, 1}, {{30, 40}, 1}, {{1, 1}, 1}, {{2, 2}, 1}, {{3, 3}, 1}, {{9, 9}, 1}};
    env.Frames(1);
    for (int i = 0; i < TouchIndicator::maxTouchs; ++i) {
        EXPECT_TRUE(Shown(indicator, i)) << i;
    }
    EXPECT_EQ(indicator.MarkerPosition(1), (engine::Vector2{30, 40}));
    EXPECT_EQ(indicator.indicators.size(), 5u) << "a sixth touch gets no marker";
    // Only the first touch remains. With a linger of 0.5, the 0.3 frame leaves marker 1 showing;
    // the next brings it to 0.6 and hides it, while marker 0 still has its touch.
    pointer.touches = {{{12, 22}, 1}};
    env.Frames(1, 0.3);
    EXPECT_EQ(indicator.MarkerPosition(0), (engine::Vector2{12, 22}));
    EXPECT_TRUE(Shown(indicator, 1)) << "lingers";
    env.Frames(1, 0.3);
    EXPECT_FALSE(Shown(indicator, 1));
    EXPECT_TRUE(Shown(indicator, 0));

    // A mouse: the first marker follows the held button.
    pointer = {};
    pointer.primaryDown = true;
    pointer.position = {100, 200};
    env.Frames(1);
    EXPECT_TRUE(Shown(indicator, 0));
    EXPECT_EQ(indicator.MarkerPosition(0), (engine::Vector2{100, 200}));
    pointer.primaryDown = false;
    env.Frames(1, 0.6);
    EXPECT_FALSE(Shown(indicator, 0));

    // Both calls are static, yet they act on the live indicator as well as on the stored setting.
    TouchIndicator::Disable();
    EXPECT_FALSE(settings.Find("indicateTouches").has_value());
    EXPECT_FALSE(indicator.ActiveSelf());
    TouchIndicator::Enable();
    EXPECT_EQ(settings.Find("indicateTouches"), "on");
    EXPECT_TRUE(indicator.ActiveSelf());
}

} // namespace
} // namespace talemoot
