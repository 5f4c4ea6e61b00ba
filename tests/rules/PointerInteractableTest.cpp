/*
 * Feeds hand-made pointer events to a Floor and checks which PointerHandler entry points it calls,
 * in what order and with what numbers. RecordingHandler turns the calls into text, and the
 * fixture's Take hands that text to the expectations. Results depend on earlier events (the time
 * since the last tap, the touches of the previous drag), so the steps within a test cannot be
 * reordered.
 */
#include "rules/PointerInteractable.h"

#include "board/PointerHandler.h"
#include "rules/Floor.h"
#include "support/ScopedTimeZone.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Calls = std::vector<std::string>;

// Writes down every entry point the pointer targets call.
class RecordingHandler final : public PointerHandler {
public:
    void Click(PointerInteractable&) override { calls.push_back("click"); }
    void DoubleClick(PointerInteractable&) override { calls.push_back("double"); }
    void DragBegin(PointerInteractable&) override { calls.push_back("begin"); }
    void Drag() override { calls.push_back("drag"); }
    void DragEnd() override { calls.push_back("end"); }
    void PinchDrag() override { calls.push_back("pinchDrag"); }
    void Pinch(float ratio) override { calls.push_back("pinch " + std::to_string(ratio)); }
    void PinchRotate(float degrees) override { calls.push_back("rotate " + std::to_string(degrees)); }
    void ThreeDrag(engine::Vector2 delta) override {
        calls.push_back("three " + std::to_string(delta.x) + "," + std::to_string(delta.y));
    }
    void Scroll(float amount) override { calls.push_back("scroll " + std::to_string(amount)); }

    Calls calls;
};

class PointerInteractableTest : public ::testing::Test {
protected:
    // Leaves the log empty, so an expectation sees just the calls made since the last Take.
    Calls Take() { return std::exchange(handler.calls, {}); }

    // Members are built in declaration order: env must exist before its scene can create the
    // handler and the floor.
    testing::ScopedTimeZone zone{"Europe/Berlin"};
    testing::TestEnvironment env;
    RecordingHandler& handler = env.scene.Create<RecordingHandler>();
    Floor& floor = env.scene.Create<Floor>("floor");
};

TEST_F(PointerInteractableTest, TapsCloseTogetherAreDoubleTapsAndADragsTapIsNone) {
    const engine::PointerEvent tap;
    struct Step {
        double afterS;
        const char* call;
    };
    // Each wait counts from the previous tap, even if that was a double: the third tap, 0.2 s
    // after a double, is a double again. A gap of 0.34 s is already too long.
    for (const Step step :
         {Step{0, "click"}, {0.2, "double"}, {0.2, "double"}, {0.5, "click"}, {0.34, "click"}}) {
        env.clock.Advance(step.afterS);
        floor.OnPointerClick(tap);
        EXPECT_EQ(Take(), Calls{step.call}) << step.afterS;
    }
    engine::PointerEvent dragTap;
    dragTap.dragging = true;
    floor.OnPointerClick(dragTap);
    EXPECT_TRUE(Take().empty());

    // Each target keeps its own last tap.
    Floor& other = env.scene.Create<Floor>("other");
    env.clock.Advance(0.1);
    other.OnPointerClick(tap);
    EXPECT_EQ(Take(), Calls{"click"});
}

TEST_F(PointerInteractableTest, TwoFingersPanAndThenPinchAndTurn) {
    engine::PointerEvent two;
    floor.OnBeginDrag(two);
    two.touches = {{0, 0}, {100, 0}};
    floor.OnDrag(two);
    EXPECT_EQ(Take(), (Calls{"begin", "pinchDrag"}));
    // The touches move from 100 apart to 50, and the ratio is old over new: 100 / 50 = 2. The line
    // between them turns from the x axis to the y axis, hence 90 degrees.
    two.touches = {{0, 0}, {0, 50}};
    floor.OnDrag(two);
    EXPECT_EQ(Take(), (Calls{"pinch 2.000000", "pinchDrag", "rotate 90.000000"}));

    // Touches that meet give no ratio, this time or the next.
    two.touches = {{5, 5}, {5, 5}};
    floor.OnDrag(two);
    // A pinch would be recorded ahead of pinchDrag, so looking at the first call is enough to show
    // that no ratio was sent.
    EXPECT_EQ(Take().front(), "pinchDrag");
    two.touches = {{0, 0}, {10, 0}};
    floor.OnDrag(two);
    EXPECT_EQ(Take().front(), "pinchDrag");

    engine::PointerEvent three;
    three.touches = {{0, 0}, {1, 1}, {2, 2}};
    // The handler gets the delta divided by the three touches: 9 / 3 = 3 and -3 / 3 = -1.
    three.delta = {9, -3};
    floor.OnDrag(three);
    engine::PointerEvent one;
    one.touches = {{0, 0}};
    floor.OnDrag(one);
    // After other counts, two fingers start again without a ratio or a turn.
    floor.OnDrag(two);
    one.scrollDelta = -2;
    floor.OnScroll(one);
    floor.OnEndDrag(one);
    EXPECT_EQ(Take(), (Calls{"three 3.000000,-1.000000", "drag", "pinchDrag", "scroll -2.000000", "end"}));
}

} // namespace
} // namespace talemoot
