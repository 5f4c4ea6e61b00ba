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
    // A narrower window of the same height (a phone's) shows the same canvas units, and the rose as
    // many of them across.
    cameras.mainCamera.viewport = {0, 0, 390, 800};
    scene.Frames(1);
    EXPECT_NEAR(compass.transform.scale, 2 * scale, 1e-4);
    cameras.mainCamera.viewport = {0, 0, 1280, 800};
    scene.Frames(1);
    const engine::Vector3 drawn = cameras.mainCamera.WorldToScreenPoint(compass.transform.localPosition);
    EXPECT_NEAR(drawn.x, 1200, 1e-2);
    EXPECT_NEAR(drawn.y, 80, 1e-2);
    EXPECT_NEAR(drawn.z, 10, 1e-3);
    // A viewport without area leaves it where it was.
    const engine::Vector3 at = compass.transform.localPosition;
    cameras.mainCamera.viewport = {0, 0, 1280, 0};
    scene.Frames(1);
    EXPECT_EQ(compass.transform.localPosition.Get(), at);
    EXPECT_TRUE(std::isfinite(compass.transform.scale));
}

TEST_F(CompassTest, ADragOrbitsATapResetsToStraightDownOnceNoSecondTapCanComeAndADoubleTapOpensFirstPerson) {
    EXPECT_NEAR(Pitch(), 90, 1e-3) << "the board starts straight down";
    const auto orbit = [this] {
        compass.OnBeginDrag({});
        engine::PointerEvent drag;
        drag.delta = {0, 40}; // towards the bottom of the screen
        drag.dragging = true;
        compass.OnDrag(drag);
        compass.OnPointerClick(drag);
    };
    orbit();
    const float orbited = 90 - 40 * cameras.orbitSpeed;
    EXPECT_NEAR(Pitch(), orbited, 1e-2) << "flatter";
    scene.Frames(30);
    EXPECT_NEAR(Pitch(), orbited, 1e-2) << "the end of a drag is no tap";

    // A tap resets once the double-tap time has passed without a second tap.
    pointer.clickCount = 1;
    compass.OnPointerClick({});
    scene.Frames(15);
    EXPECT_NEAR(Pitch(), orbited, 1e-2) << "a quarter second on, a second tap may still come";
    scene.Frames(5);
    EXPECT_NEAR(Pitch(), 90, 1e-3) << "straight down again";
    EXPECT_NEAR(engine::EulerAngles(cameras.mainCamera.rotation).y, 0, 1e-3) << "north up";

    // The first tap of a double tap leaves the view as it was, also while the second press is
    // held past the double-tap time, and first person gives it back.
    Entity& goblin = scene.Make<Entity>("100000001", "Goblin");
    goblin.mapId = "";
    scene.open.play.SetActiveEntity(&goblin);
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        orbit();
        compass.OnPointerClick({});
        pointer.clickCount = 2;
        if (touch) {
            pointer.touches = {{{1200, 80}, 2}};
        } else {
            pointer.primaryDown = true;
        }
        scene.Frames(30);
        EXPECT_NEAR(Pitch(), orbited, 1e-2);
        pointer.primaryDown = false;
        compass.OnPointerClick({});
        pointer = {};
        EXPECT_TRUE(firstPerson.ActiveSelf());
        EXPECT_EQ(bar.ActionText(), "First Person");
        scene.Frames(30);
        bar.CancelClick();
        EXPECT_FALSE(firstPerson.ActiveSelf());
        EXPECT_TRUE(cameras.mainCamera.orthographic);
        scene.Frames(30);
        EXPECT_NEAR(Pitch(), orbited, 1e-2) << "back where it was";
        compass.OnPointerClick({});
        scene.Frames(30);
        EXPECT_NEAR(Pitch(), 90, 1e-3);
    }

    // A drag soon after a tap orbits from where the view is.
    orbit();
    compass.OnPointerClick({});
    orbit();
    scene.Frames(30);
    EXPECT_NEAR(Pitch(), 90 - 80 * cameras.orbitSpeed, 1e-2);
}

} // namespace
} // namespace talemoot
