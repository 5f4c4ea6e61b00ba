#include "screens/play/Compass.h"

#include "board/CameraManager.h"
#include "engine/PointerSnapshot.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "screens/common/ConfirmedActionView.h"
#include "screens/play/FirstPersonView.h"
#include "support/TileScene.h"

#include <cmath>
#include <gtest/gtest.h>

namespace talemoot {
namespace {

class CompassTest : public ::testing::Test {
protected:
    CompassTest() {
        cameras.mainCamera.viewport = {0, 0, 1280, 800};
        compass.positionPlaceholder = {1200, 80};
        compass.transform.scale = 2;
        scene.Frames(1);
    }
    ~CompassTest() override { pointer = {}; }

    float Pitch() const { return engine::EulerAngles(cameras.mainCamera.rotation).x; }

    testing::TileScene scene;
    engine::PointerSnapshot& pointer = engine::PointerSnapshot::Current();
    CameraManager& cameras = scene.open.cameras;
    ConfirmedActionView& bar = scene.env.scene.Create<ConfirmedActionView>();
    FirstPersonView& firstPerson = scene.env.scene.Create<FirstPersonView>();
    Compass& compass = scene.env.scene.Create<Compass>();
};

TEST_F(CompassTest, ItKeepsItsSizeOnScreenAndStandsAtItsPlaceholder) {
    const float scale = compass.transform.scale;
    cameras.SetZoom(cameras.mainCamera, 2 * cameras.mainCamera.orthographicSize);
    scene.Frames(1);
    EXPECT_NEAR(compass.transform.scale, 2 * scale, 1e-4);
    const engine::Vector3 drawn = cameras.mainCamera.WorldToScreenPoint(compass.transform.localPosition);
    EXPECT_NEAR(drawn.x, 1200, 1e-2);
    EXPECT_NEAR(drawn.y, 80, 1e-2);
    EXPECT_NEAR(drawn.z, 10, 1e-3);
    // A viewport without area leaves it where it was.
    const engine::Vector3 at = compass.transform.localPosition;
    cameras.mainCamera.viewport = {0, 0, 1280, 0};
    scene.Frames(1);
    EXPECT_EQ(compass.transform.localPosition, at);
    EXPECT_TRUE(std::isfinite(compass.transform.scale));
}

TEST_F(CompassTest, ADragOrbitsATapResetsTheOrbitAndADoubleTapOpensFirstPerson) {
    compass.OnBeginDrag({});
    engine::PointerEvent drag;
    drag.delta = {0, -40}; // towards the top of the screen
    drag.dragging = true;
    compass.OnDrag(drag);
    EXPECT_NEAR(Pitch(), 60 + 40 * cameras.orbitSpeed, 1e-2) << "steeper";
    compass.OnPointerClick(drag);
    EXPECT_GT(Pitch(), 61) << "the end of a drag is no tap";

    compass.OnPointerClick({});
    EXPECT_NEAR(Pitch(), 60, 1e-3);

    Entity& goblin = scene.Make<Entity>("100000001", "Goblin");
    goblin.mapId = "";
    scene.open.play.SetActiveEntity(&goblin);
    pointer.touches = {{{1200, 80}, 2}};
    compass.OnPointerClick({});
    EXPECT_TRUE(firstPerson.ActiveSelf());
    EXPECT_EQ(bar.ActionText(), "First Person");
    bar.CancelClick();
    EXPECT_FALSE(firstPerson.ActiveSelf());
    EXPECT_TRUE(cameras.mainCamera.orthographic);
}

} // namespace
} // namespace talemoot
