/*
 * Drives a PointerDispatcher with a made-up pointer and checks which target is told of taps, drags
 * and scrolling, and in what order. Frame writes the pointer's state into the shared
 * PointerSnapshot::Current(), hands it to the dispatcher with a time, and moves the time on. A
 * Recorder under the pointer appends a word for what it is told, and the tests compare that text.
 * Because the snapshot is shared between tests, the fixture clears it when a test ends. The ray
 * and box calculation is also checked by itself.
 */
#include "engine/PointerDispatcher.h"

#include "engine/Collider.h"
#include "engine/Scene.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot::engine {
namespace {

// A target that writes down what it was told.
class Recorder : public SceneObject, public PointerTarget {
public:
    // The box is added during construction, so a recorder can be hit by a ray as soon as it
    // exists.
    explicit Recorder(std::string objectName)
        : SceneObject(std::move(objectName))
        , box(AddComponent<BoxCollider>()) {}
    void OnPointerClick(const PointerEvent&) override {
        // The count is read from the shared snapshot while the call runs, so the dispatcher has to
        // set it before telling the target.
        events += "click" + std::to_string(Clicks()) + " ";
        clickedAt = PointerSnapshot::Current().position;
    }
    void OnBeginDrag(const PointerEvent&) override { events += "begin "; }
    void OnDrag(const PointerEvent& event) override {
        // The cast drops any fraction; the tests move the pointer by whole pixels, so the text
        // stays exact.
        events += "drag" + std::to_string(static_cast<int>(event.delta.x)) + " ";
    }
    void OnEndDrag(const PointerEvent&) override { events += "end "; }
    void OnScroll(const PointerEvent& event) override {
        events += "scroll" + std::to_string(static_cast<int>(event.scrollDelta)) + " ";
    }
    static int Clicks() { return PointerSnapshot::Current().clickCount; }

    BoxCollider& box;
    std::string events;
    // Where the pointer stood for the last tap's target.
    Vector2 clickedAt{0, 0};
};

// A camera looking straight down on two unit boxes, one at x 0 and one, taller, at x 3; a
// metre is 50 pixels.
class PointerDispatcherTest : public ::testing::Test {
protected:
    PointerDispatcherTest() {
        camera.viewport = {0, 0, 800, 600};
        // Half the visible height is 6, so 600 pixels show 12 metres at 50 pixels each: x 3 stands
        // at column 400 + 150 = 550.
        camera.orthographicSize = 6;
        camera.position = {0, 20, 0};
        camera.rotation = EulerRotation({90, 0, 0});
        // The list holds the address of the fixture's camera, so a test that edits the camera
        // later changes what the dispatcher sees.
        dispatcher.cameras = {&camera};
        tall.transform.localPosition = {3, 0, 0};
        tall.box.size = {1, 4, 1};
    }
    ~PointerDispatcherTest() override { PointerSnapshot::Current() = {}; }

    // The screen point over a world point.
    Vector2 Over(Vector3 world) const {
        const Vector3 at = camera.WorldToScreenPoint(world);
        return {at.x, at.y};
    }
    void Frame(bool down, Vector2 at, float scroll = 0) {
        PointerSnapshot& snapshot = PointerSnapshot::Current();
        snapshot.primaryDown = down;
        snapshot.position = at;
        snapshot.scroll = scroll;
        dispatcher.Frame(env.scene, snapshot, now);
        // A frame takes 0.05 seconds, so two taps in a row begin 0.1 seconds apart and count as
        // quick.
        now += 0.05;
    }
    void Tap(Vector2 at) {
        Frame(true, at);
        Frame(false, at);
    }

    // Members are built in this order: the scene must exist before low and tall are created in it,
    // and both before the constructor's body places tall.
    testing::TestEnvironment env;
    Camera camera;
    PointerDispatcher dispatcher;
    Recorder& low = env.scene.Create<Recorder>("low");
    Recorder& tall = env.scene.Create<Recorder>("tall");
    double now = 10;
};

TEST_F(PointerDispatcherTest, APressWithoutAMoveIsATapAndQuickPressesCountUp) {
    Tap(Over({0, 0, 0}));
    Tap(Over({0, 0, 0}));
    EXPECT_EQ(low.events, "click1 click2 ");
    // A pause of a second breaks the run, and the count starts at 1 again.
    now += 1;
    Tap(Over({0, 0, 0}));
    EXPECT_EQ(low.events, "click1 click2 click1 ");
    // A quick press somewhere else starts again.
    Tap(Over({3, 0, 0}));
    EXPECT_EQ(tall.events, "click1 ");
    // Bare ground and a press a widget covers reach nothing.
    Tap(Over({-3, 0, 0}));
    dispatcher.widgetCovers = [](Vector2) {
        return true;
    };
    Tap(Over({0, 0, 0}));
    EXPECT_EQ(low.events, "click1 click2 click1 ");
}

TEST_F(PointerDispatcherTest, MovingPastTheThresholdDragsAndTheReleaseIsNoTap) {
    const Vector2 start = Over({0, 0, 0});
    Frame(true, start);
    Frame(true, start + Vector2{8, 0}); // within the threshold
    // Deltas run from the previous frame, not from the press: 20 - 8 = 12, then 50 - 20 = 30. The
    // 8 pixels moved within the threshold are not told later.
    Frame(true, start + Vector2{20, 0});
    Frame(true, start + Vector2{50, 0});
    Frame(false, start + Vector2{50, 0});
    EXPECT_EQ(low.events, "begin drag12 drag30 end ");
    // Deleted mid-drag: the drag ends with nothing told.
    Frame(true, start);
    Frame(true, start + Vector2{30, 0});
    // The scene does not tick in this test, so the marked object is still there when its events
    // are read below.
    low.Destroy();
    Frame(true, start + Vector2{60, 0});
    Frame(false, start + Vector2{60, 0});
    // Marked destroyed, not yet deleted: what it was told stops at the mark.
    EXPECT_EQ(low.events, "begin drag12 drag30 end begin drag30 ");
    EXPECT_EQ(tall.events, "");
}

TEST_F(PointerDispatcherTest, WhatCameBeforeTheFrameIsToldInOrderWithThePointerWhereItStoodThen) {
    const Vector2 a = Over({0, 0, 0});
    const Vector2 b = Over({3, 0, 0});
    const auto at = [](bool down, Vector2 position) {
        PointerSnapshot state;
        state.primaryDown = down;
        state.position = position;
        return state;
    };
    struct Case {
        const char* label;
        std::vector<PointerSnapshot> pending;
        PointerSnapshot now;
        std::string low;
        std::string tall;
    };
    // One step of 20 pixels is past the drag threshold; 2.5 steps make 50, so the second delta is
    // 50 - 20 = 30.
    const Vector2 right{20, 0};
    for (const Case& c : {
             Case{"a tap", {at(true, a), at(false, a)}, at(false, a), "click1 ", ""},
             Case{"a double tap",
                  {at(true, a), at(false, a), at(true, a), at(false, a)},
                  at(false, a),
                  "click1 click2 ",
                  ""},
             Case{"a short drag",
                  {at(true, a), at(true, a + right), at(true, a + 2.5f * right), at(false, a + 2.5f * right)},
                  at(false, a + 2.5f * right),
                  "begin drag20 drag30 end ",
                  ""},
             Case{"a tap, then a press still down elsewhere",
                  {at(true, a), at(false, a), at(true, b)},
                  at(true, b),
                  "click1 ",
                  ""},
         }) {
        SCOPED_TRACE(c.label);
        low.events.clear();
        tall.events.clear();
        // The second between cases keeps a press from counting as a quick repeat of the previous
        // case's, so counts begin at 1 in each case.
        now += 1;
        PointerSnapshot& snapshot = PointerSnapshot::Current();
        // Assigning the state replaces the whole snapshot, pending list included, so the list has
        // to be filled in after it.
        snapshot = c.now;
        snapshot.pending = c.pending;
        dispatcher.Frame(env.scene, snapshot, now);
        EXPECT_EQ(low.events, c.low);
        EXPECT_EQ(tall.events, c.tall);
        // The drag case brings no tap; clickedAt then still holds the point from the case before.
        EXPECT_EQ(low.clickedAt, a) << "the tap's target saw the pointer where the tap was";
        EXPECT_TRUE(snapshot.pending.empty());
        EXPECT_EQ(snapshot.position, c.now.position) << "the pointer stands as it stands now after the frame";
        // This lets go of a button that the case left down. After the last case it completes the
        // tap on tall, which is checked below the loop.
        Frame(false, snapshot.position);
    }
    EXPECT_EQ(tall.events, "click1 ") << "the press let go in a later frame";
}

TEST_F(PointerDispatcherTest, TheNearestTargetTheCameraSeesTakesThePressAndTheScroll) {
    // A box over the low one catches the ray first.
    Recorder& lid = env.scene.Create<Recorder>("lid");
    // The lid's top is at 2.5 and the low box's at 0.5, so the ray from height 20 meets them after
    // 17.5 and 19.5 metres.
    lid.transform.localPosition = {0, 2, 0};
    Tap(Over({0, 0, 0}));
    EXPECT_EQ(lid.events, "click1 ");
    EXPECT_EQ(low.events, "");
    // A layer the camera does not see is not hit.
    lid.SetLayer("UI");
    // Without this pause the tap at the same point could count as a second quick press.
    now += 1;
    Tap(Over({0, 0, 0}));
    EXPECT_EQ(low.events, "click1 ");
    // Scrolling needs no press: the target under the pointer is told even with the button up.
    Frame(false, Over({3, 0, 0}), 2);
    EXPECT_EQ(tall.events, "scroll2 ");
    // Outside every viewport, or through a camera without area, nothing is under the pointer.
    EXPECT_EQ(dispatcher.TargetAt(env.scene, {900, 10}), nullptr);
    camera.viewport.height = 0;
    EXPECT_EQ(dispatcher.TargetAt(env.scene, Over({3, 0, 0})), nullptr);
}

TEST(RayHitsBoundsTest, TheEntryDistanceOrAMiss) {
    const Bounds box{{0, 0, 0}, {2, 2, 2}};
    // The box reaches from -1 to 1, so a ray going down from height 5 enters it after 5 - 1 = 4.
    EXPECT_NEAR(*RayHitsBounds({{0, 5, 0}, {0, -1, 0}}, box), 4, 1e-6);
    EXPECT_FALSE(RayHitsBounds({{3, 5, 0}, {0, -1, 0}}, box).has_value());
    EXPECT_FALSE(RayHitsBounds({{0, 5, 0}, {0, 1, 0}}, box).has_value()) << "behind";
    EXPECT_EQ(*RayHitsBounds({{0, 0, 0}, {1, 0, 0}}, box), 0) << "from inside";
}

} // namespace
} // namespace talemoot::engine
