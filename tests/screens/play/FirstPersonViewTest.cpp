/*
 * Checks the first-person camera: when it may open, how drags turn it and what ends it. Show is
 * static and works on the play manager's active entity, so a test sets that first. Drags are made
 * by writing to the shared pointer snapshot and running a frame, and the result is read from the
 * main camera's rotation. Leaving, by the cancel button or because the entity changed or vanished,
 * must bring the orthographic camera back.
 */
#include "screens/play/FirstPersonView.h"

#include "board/CameraManager.h"
#include "engine/PointerSnapshot.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "screens/common/ConfirmedActionView.h"
#include "support/TileScene.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

// The view in an open game whose active entity is a goblin facing east.
class FirstPersonViewTest : public ::testing::Test {
protected:
    FirstPersonViewTest() {
        goblin.mapId = "";
        goblin.SetPositionInt({2, 3});
        goblin.SetAngle(90);
        scene.Frames(1);
    }
    // The snapshot is shared by the whole process and outlives the test. Left as it is, the next
    // test would begin with the pointer still down.
    ~FirstPersonViewTest() override { pointer = {}; }

    engine::Vector3 Angles() const { return engine::EulerAngles(cameras.mainCamera.rotation); }
    // One frame with the pointer down at the point.
    void DownAt(engine::Vector2 at) {
        // Each call is one frame of a drag. The first after a release only sets the starting
        // point, and later ones turn the view by the distance from the point before.
        pointer.primaryDown = true;
        pointer.position = at;
        scene.Frames(1);
    }

    testing::TileScene scene;
    engine::PointerSnapshot& pointer = engine::PointerSnapshot::Current();
    CameraManager& cameras = scene.open.cameras;
    ConfirmedActionView& bar = scene.env.scene.Create<ConfirmedActionView>();
    FirstPersonView& view = scene.env.scene.Create<FirstPersonView>();
    Entity& goblin = scene.Make<Entity>("100000001", "Goblin");
};

TEST_F(FirstPersonViewTest, WithoutAnActiveEntityItRefusesAndShowsNothing) {
    FirstPersonView::Show();
    EXPECT_EQ(scene.flash.Text(), "Cannot enable first person, no character selected.");
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_TRUE(cameras.mainCamera.orthographic);
}

TEST_F(FirstPersonViewTest, DraggingUpTiltsDownDraggingRightTurnsLeftAndThePitchStopsAtAQuarterTurn) {
    scene.open.play.SetActiveEntity(&goblin);
    const engine::Vector3 before = cameras.mainCamera.position;
    const engine::Quaternion turned = cameras.mainCamera.rotation;
    FirstPersonView::Show();
    ASSERT_TRUE(view.ActiveSelf());
    EXPECT_FALSE(cameras.mainCamera.orthographic);
    EXPECT_EQ(bar.ActionText(), "First Person");
    EXPECT_NEAR(Angles().y, 90, 1e-3) << "a level look the entity's way";
    scene.Frames(1);
    const engine::Vector3 eyes = goblin.Position() + engine::Vector3{0, goblin.EyeLevel(), 0};
    EXPECT_NEAR(glm::length(cameras.mainCamera.position - eyes), 0, 1e-4);

    DownAt({200, 300});
    DownAt({200, 250}); // 50 pixels towards the top
    EXPECT_NEAR(Angles().x, 50 * view.lookSensitivity, 1e-2) << "tilted down";
    DownAt({230, 250}); // 30 to the right
    EXPECT_NEAR(Angles().y, 90 - 30 * view.lookSensitivity, 1e-2) << "turned left";
    // 5250 pixels up from 250, far more than a quarter turn needs. The view's own pitch stops at
    // exactly 90, while the angle worked back from the camera's rotation gets a wider tolerance.
    DownAt({230, -5000});
    EXPECT_EQ(view.rotation.x, 90);
    EXPECT_NEAR(Angles().x, 90, 0.05);
    // Released, then a new drag from a view tilted up: it reads -10, not 350.
    pointer.primaryDown = false;
    scene.Frames(1);
    // The camera is turned behind the view's back while view.rotation still holds 90 from the last
    // drag. The new drag has to start from the camera: 10 pixels down then give -10 less ten times
    // the sensitivity, not 90 less that.
    cameras.mainCamera.rotation = engine::EulerRotation({-10, 0, 0});
    DownAt({0, 0});
    DownAt({0, 10}); // down the screen: the view tilts up
    EXPECT_NEAR(engine::SignedAngle(Angles().x), -10 - 10 * view.lookSensitivity, 1e-2);
    DownAt({0, 5000});
    EXPECT_EQ(view.rotation.x, -90);
    EXPECT_NEAR(engine::SignedAngle(Angles().x), -90, 0.05);

    // The cancel gives the camera back.
    bar.CancelClick();
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_TRUE(cameras.mainCamera.orthographic);
    EXPECT_NE(cameras.mainCamera.position, before) << "focused on the goblin";
    // The rotation returns exactly as it was before Show, but the position does not.
    EXPECT_EQ(cameras.mainCamera.rotation, turned);
}

TEST_F(FirstPersonViewTest, ANewActiveEntityOrAVanishedOneEndsIt) {
    Entity& orc = scene.Make<Entity>("100000002", "Orc");
    scene.open.play.SetActiveEntity(&goblin);
    FirstPersonView::Show();
    ASSERT_TRUE(view.ActiveSelf());
    scene.open.play.SetActiveEntity(&orc);
    // A change of the active entity ends the view at once, with no frame in between. A destroyed
    // entity, further down, is noticed while frames run.
    EXPECT_EQ(scene.flash.Text(), "Active entity changed.");
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_TRUE(cameras.mainCamera.orthographic);

    FirstPersonView::Show();
    ASSERT_TRUE(view.ActiveSelf());
    orc.Destroy();
    scene.Frames(2);
    EXPECT_FALSE(view.ActiveSelf());
    EXPECT_TRUE(cameras.mainCamera.orthographic);
    // The bar with the cancel button has to go too, or it would offer to cancel a view that is
    // already closed.
    EXPECT_FALSE(bar.Shown());
}

} // namespace
} // namespace talemoot
