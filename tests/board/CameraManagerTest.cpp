/*
 * Drives the camera manager through picking, zooming, panning, orbiting, focusing and configuring,
 * and compares the cameras' positions, rotations and sizes afterwards. Most tests use bare cameras
 * and a pointer snapshot that is shared beyond the fixture and so has to be cleared. The focus
 * tests need an open game instead, because the viewer's role, the shown map and the palette flag
 * decide whether a focus happens. Many checks rest on one relation: the point looked at lies
 * cameraDistance along the camera's forward direction.
 */
#include "board/CameraManager.h"

#include "board/BoardContent.h"
#include "board/MapManager.h"
#include "engine/PointerSnapshot.h"
#include "rules/Entity.h"
#include "support/LogScene.h"
#include "util/Units.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>

namespace talemoot {
namespace {

using engine::Vector2;
using engine::Vector3;

// A tolerance of 0 asks for exactly equal coordinates; the tests use it to show that a camera was
// not moved at all. The label tells table cases apart when one fails.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* label = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << label;
}

// Leaves out y, so a thing's height above the ground does not count towards its distance.
float Horizontal(Vector3 a, Vector3 b) {
    return glm::length(Vector2{a.x - b.x, a.z - b.z});
}

// The cameras with the default tuning, the main one over a 1280 by 800 screen, and the pointer,
// which every test leaves as it found it.
class CameraManagerTest : public ::testing::Test {
protected:
    // The viewport reads x, y, width, height, so {640, 400} is the centre of the screen.
    CameraManagerTest() { cameras.mainCamera.viewport = {0, 0, 1280, 800}; }
    // The snapshot outlives the fixture, so touches left in it would reach the next test.
    ~CameraManagerTest() override { pointer = {}; }

    // Clears the whole snapshot before setting the position, so touches from an earlier step are
    // gone. A test that needs touches sets them after this call.
    void PointAt(Vector2 position) {
        pointer = {};
        pointer.position = position;
    }

    engine::PointerSnapshot& pointer = engine::PointerSnapshot::Current();
    CameraManager cameras;
};

TEST_F(CameraManagerTest,
       TheCamerasStartOverTheirGroundLookingDownAndTheBoardCameraWinsOnlyOverTheViewsBelowIt) {
    const engine::Camera& main = cameras.mainCamera;
    EXPECT_TRUE(main.orthographic);
    // The x angle is the pitch: 0 looks level and 90 straight down.
    EXPECT_NEAR(engine::EulerAngles(main.rotation).x, 90, 1e-3) << "the board is seen straight down";
    EXPECT_NEAR(engine::EulerAngles(cameras.inventoryCamera.rotation).x, 60, 1e-3) << "a view at an angle";
    EXPECT_NEAR(cameras.GroundHeight(main), 0, 1e-4) << "the main camera's ground is the board";
    EXPECT_EQ(main.orthographicSize, cameras.defaultZoomMain);
    ExpectNear(cameras.CameraFocusWorldPosition(&main), {0, 0, 0}, 1e-3f, "it starts over the origin");
    EXPECT_EQ(cameras.cameras[0], &cameras.containerCamera);
    EXPECT_EQ(cameras.cameras[1], &cameras.mainCamera);

    PointAt({640, 400});
    EXPECT_EQ(cameras.GetCameraUnderMouse(), &cameras.mainCamera);
    // An open container window over the board takes the pointer; one without area never does.
    cameras.containerCamera.active = true;
    // This window spans 600 to 800 across and 300 to 500 down, so the pointer at {640, 400} lies
    // in both viewports and the container camera has to win.
    cameras.containerCamera.viewport = {600, 300, 200, 200};
    EXPECT_EQ(cameras.GetCameraUnderMouse(), &cameras.containerCamera);
    // The corner lies exactly on the pointer but the width is 0, so the window covers nothing and
    // the main camera gets the pointer again.
    cameras.containerCamera.viewport = {640, 400, 0, 200};
    EXPECT_EQ(cameras.GetCameraUnderMouse(), &cameras.mainCamera);
    // 2000 lies to the right of the 1280 wide screen. With no camera under the pointer there is no
    // ground point to give, and the answer is a fixed place far below the board.
    PointAt({2000, 400});
    EXPECT_EQ(cameras.GetCameraUnderMouse(), nullptr);
    ExpectNear(cameras.CameraUnderWorldPositon(), {0, -9000, 0}, 0);
}

TEST_F(CameraManagerTest, TwoTouchesMeetTheGroundAtTheirMidpoint) {
    PointAt({200, 100});
    const Vector3 middle = cameras.MouseWorldPosition(&cameras.mainCamera);
    // The position is put on the first touch on purpose: the midpoint of x 100 and x 300 is 200,
    // so an answer taken from the position alone would miss the expected point.
    pointer.position = {100, 100};
    pointer.touches = {{{100, 100}, 1}, {{300, 100}, 1}};
    ExpectNear(cameras.MouseWorldPosition(&cameras.mainCamera), middle, 1e-4f);
    EXPECT_NEAR(middle.y, 0, 1e-4);
    // One touch is the pointer itself.
    pointer.touches = {{{300, 100}, 1}};
    // Both x 100 and x 300 lie 100 pixels from the midpoint, so this shows only that a single
    // touch is not averaged.
    EXPECT_GT(Horizontal(cameras.MouseWorldPosition(&cameras.mainCamera), middle), 1);
    ExpectNear(cameras.MouseWorldPosition(nullptr), {0, 0, 0}, 0, "no camera");
}

TEST_F(CameraManagerTest, AScrollKeepsTheGroundPointUnderThePointerAndAPinchMovesNoCamera) {
    engine::Camera& main = cameras.mainCamera;
    PointAt({1000, 150});
    const Vector3 under = cameras.MouseWorldPosition(&main);
    // A scroll amount changes the size by a tenth per step: -3 gives the factor 1 - 0.3 = 0.7, and
    // the 5 below gives 1.5. The camera has to shift sideways as well, or the ground under an
    // off-centre pointer would slide away.
    cameras.Zoom(-3, main, true, false);
    EXPECT_NEAR(main.orthographicSize, 0.7f * cameras.defaultZoomMain, 1e-4);
    ExpectNear(cameras.MouseWorldPosition(&main), under, 1e-4f, "zoomed in");
    cameras.Zoom(5, main, true, false);
    ExpectNear(cameras.MouseWorldPosition(&main), under, 1e-4f, "zoomed out");

    const Vector3 standing = main.position;
    // A pinch gives the ratio directly and has no point to hold, so only the size may change.
    cameras.ZoomPercent(0.5f, main);
    ExpectNear(main.position, standing, 0, "a pinch");
    for (engine::Camera* camera : cameras.cameras) {
        // The ratios are far too small and far too large, which pushes every camera against both
        // zoom bounds.
        for (const float ratio : {0.001f, 1000.0f}) {
            cameras.ZoomPercent(ratio, *camera);
            EXPECT_GE(camera->orthographicSize, cameras.minZoom) << camera->Name();
            EXPECT_LE(camera->orthographicSize, cameras.maxZoom) << camera->Name();
        }
    }
    // Amounts that are no numbers, and factors at or below 0, change nothing.
    cameras.SetZoom(main, 5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // As a scroll, -10 gives the factor 1 - 1 = 0 and -20 gives -1, the edge and the inside of the
    // refused range. The same amounts go to ZoomPercent as plain ratios. A NaN that got through
    // would stay in the size and spoil every later zoom.
    for (const float amount : {nan, inf, -inf, -10.0f, -20.0f}) {
        cameras.Zoom(amount, main, true, true);
        cameras.ZoomPercent(amount, main);
        EXPECT_EQ(main.orthographicSize, 5) << amount;
        ExpectNear(main.position, standing, 0, "nothing moved");
    }
    cameras.ZoomPercent(0, main);
    EXPECT_EQ(main.orthographicSize, 5);
}

TEST_F(CameraManagerTest, ThePanLimitBringsTheCameraBackUntilTheNearestThingIsHalfTheSizeAway) {
    engine::Camera& view = cameras.inventoryCamera;
    cameras.SetZoom(view, 4);
    const Vector3 focus = cameras.CameraFocusWorldPosition(&view);
    // The first thing in each list is the nearest one, and the distance is measured to it after
    // the check.
    struct Case {
        const char* label;
        std::vector<Vector3> things;
        float expectedDistance; // negative: the camera does not move
    };
    // At size 4 the limit is 4 / 2 = 2. In "far" the nearest thing is the square root of 36 + 64 =
    // 10 away on the ground, so the camera is drawn in until 2 remain. In "at the limit" it is
    // exactly 2 away, its height of 5 not counting, so nothing moves. An empty list gives nothing
    // to return to.
    for (const Case& c : {Case{"far", {focus + Vector3{6, 3, 8}, focus + Vector3{0, 0, 30}}, 2},
                          Case{"at the limit", {focus + Vector3{0, 5, 2}, focus + Vector3{30, 0, 0}}, -1},
                          Case{"nothing", {}, -1}}) {
        // An earlier case may have moved the camera, while the things are placed around the focus
        // it started with. The size is set again after the reset, because the limit depends on it.
        cameras.ResetCamera(view);
        cameras.SetZoom(view, 4);
        // The manager gets a function instead of a list and asks it for the things when it checks
        // the range. The function holds the case by reference, so it is good only while this loop
        // runs.
        cameras.SetThings(view, [&c] { return c.things; });
        const Vector3 before = view.position;
        cameras.CheckCameraOutOfRange(&view);
        if (c.expectedDistance < 0) {
            ExpectNear(view.position, before, 0, c.label);
            continue;
        }
        EXPECT_NEAR(Horizontal(cameras.CameraFocusWorldPosition(&view), c.things[0]), c.expectedDistance,
                    1e-3)
            << c.label;
        EXPECT_NEAR(view.position.y, before.y, 1e-5) << "the camera keeps its height";
    }
    // A small size still keeps one unit.
    EXPECT_EQ(CameraManager::MaxDistance(view), 2);
    // Half of 1 would be 0.5, which is below the smallest allowed distance, so the limit stays at
    // 1.
    cameras.SetZoom(view, 1);
    EXPECT_EQ(CameraManager::MaxDistance(view), 1);
    // The preview camera has no limit.
    const Vector3 preview = cameras.previewCamera.position;
    cameras.CheckCameraOutOfRange(&cameras.previewCamera);
    ExpectNear(cameras.previewCamera.position, preview, 0);
    // A null camera has to be ignored; reaching the end of the test is the check.
    cameras.CheckCameraOutOfRange(nullptr);
}

TEST_F(CameraManagerTest, OrbitingKeepsThePitchBetweenFiveAndEightyFiveEvenFromAViewTiltedUp) {
    engine::Camera& main = cameras.mainCamera;
    const Vector3 centre{3, 0, 4};
    cameras.FocusOn(main, centre);
    // The amount is far more than any turn needs, so the pitch runs into its upper bound. The next
    // call does the same downwards.
    cameras.Orbit(centre, {0, 10000});
    EXPECT_NEAR(engine::EulerAngles(main.rotation).x, 85, 1e-2);
    cameras.Orbit(centre, {0, -10000});
    EXPECT_NEAR(engine::EulerAngles(main.rotation).x, 5, 1e-2);
    ExpectNear(main.position + main.Forward() * cameras.cameraDistance, centre, 1e-3f, "still on the centre");
    // A positive x amount turns clockwise seen from above: the view that faced north faces east.
    cameras.Orbit(centre, {90 / cameras.orbitSpeed, 0});
    // Amounts are scaled by orbitSpeed, so dividing by it turns the view by 90 degrees whatever
    // the tuning says.
    EXPECT_NEAR(engine::EulerAngles(main.rotation).y, 90, 1e-2);
    // Ten degrees up reads 350; it is -10, so the orbit lifts it to 5, not down by 345.
    main.rotation = engine::EulerRotation({-10, 0, 0});
    cameras.Orbit(centre, {0, 1});
    EXPECT_NEAR(engine::EulerAngles(main.rotation).x, 5, 1e-2);
    // This form takes a camera and an angle in degrees. The rotation set above has no turn about
    // the vertical, so 45 is also the angle read back.
    cameras.Orbit(main, 45);
    EXPECT_NEAR(engine::EulerAngles(main.rotation).y, 45, 1e-2);

    // Resetting the orbit keeps the zoom and the point looked at.
    cameras.SetZoom(main, 9);
    cameras.Orbit(centre, {40, 40});
    // Taken before the reset, because the camera has to move for the same ground point to stay in
    // view once the pitch changes.
    const Vector3 looked = cameras.CameraFocusWorldPosition(&main);
    cameras.ResetOrbit();
    EXPECT_NEAR(engine::EulerAngles(main.rotation).x, 90, 1e-3) << "straight down";
    // Looking straight down, the forward direction says nothing about how the view is turned, so
    // the up direction is compared: north is +z.
    EXPECT_NEAR(glm::length(main.Up() - Vector3{0, 0, 1}), 0, 1e-4) << "north up";
    EXPECT_EQ(main.orthographicSize, 9);
    ExpectNear(main.position + main.Forward() * cameras.cameraDistance, looked, 1e-3f, "reset orbit");
    // Unlike ResetOrbit, this also gives up the zoom and the point looked at, and brings each
    // camera back to its start.
    cameras.ResetCameras();
    EXPECT_EQ(main.orthographicSize, cameras.defaultZoomMain);
    EXPECT_EQ(cameras.paletteCamera.orthographicSize, cameras.defaultZoomOther);
    ExpectNear(main.position, cameras.startPositions[&main], 0);
}

TEST_F(CameraManagerTest, FocusingKeepsTheRotationAndASquareIsItsLowerLeftCorner) {
    engine::Camera& main = cameras.mainCamera;
    // Turns the view first, so that a focus which put back the starting rotation would be noticed.
    cameras.Orbit(Vector3{}, {100, 20});
    const engine::Quaternion turned = main.rotation;
    cameras.FocusOn(engine::Vector2Int{2, -3});
    EXPECT_EQ(main.rotation, turned);
    // The square's indices are multiplied by the size of a square and no half square is added,
    // which is why the point is a corner and not the middle.
    ExpectNear(main.position + main.Forward() * cameras.cameraDistance,
               {2 * Units::m2ftConvert, 0, -3 * Units::m2ftConvert}, 1e-3f);
    ExpectNear(cameras.CameraFocusWorldPosition(&main), {2 * Units::m2ftConvert, 0, -3 * Units::m2ftConvert},
               1e-3f, "the focus is on the ground");
}

TEST(CameraManagerContentTest, TheLoaderRefusesZoomBoundsThatCannotHold) {
    const BoardContent read =
        BoardContent::Read(R"({"camera": {"minZoom": 2, "maxZoom": 9, "orbitSpeed": 0.5}})");
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.camera.minZoom, 2);
    EXPECT_EQ(read.camera.maxZoom, 9);
    EXPECT_EQ(read.camera.orbitSpeed, 0.5f);
    // Each text has one fault: a bound that is not above 0, a minimum above the maximum, a word
    // for a number, an unknown key, or a camera that is no object. Where 30 stands against 9, both
    // bounds go back to their defaults, although 9 alone would be acceptable.
    for (const char* text :
         {R"({"camera": {"minZoom": 0}})", R"({"camera": {"minZoom": -1}})",
          R"({"camera": {"minZoom": 30, "maxZoom": 9}})", R"({"camera": {"scrollSpeed": "fast"}})",
          R"({"camera": {"zoom": 3}})", R"({"camera": 4})"}) {
        const BoardContent refused = BoardContent::Read(text);
        EXPECT_EQ(refused.problems.size(), 1u) << text;
        EXPECT_EQ(refused.camera.minZoom, BoardContent::CameraTuning{}.minZoom) << text;
        EXPECT_EQ(refused.camera.maxZoom, BoardContent::CameraTuning{}.maxZoom) << text;
    }
    // The tuning reaches the cameras.
    BoardContent content;
    content.camera.defaultZoomMain = 8;
    content.camera.cameraHeight = 10;
    CameraManager cameras;
    // Configure has to move the camera as well as store the values: at a height of 10 the camera
    // stands at y 10, and its ground is still the board at 0.
    cameras.Configure(content);
    EXPECT_EQ(cameras.mainCamera.orthographicSize, 8);
    EXPECT_NEAR(cameras.mainCamera.position.y, 10, 1e-5);
    EXPECT_NEAR(cameras.GroundHeight(cameras.mainCamera), 0, 1e-5);
}

// Focusing on entities in an open game whose maps are "0", shown, and "1".
class CameraFocusTest : public ::testing::Test {
protected:
    // Adds both maps through records and shows "0", then puts the goblin on "1", so at the start
    // it is out of sight.
    CameraFocusTest() {
        for (const char* id : {"0", "1"}) {
            ChangeData record;
            record.Set("type", "add_map");
            record.Set("map_id", id);
            record.Set("name", std::string("Map ") + id);
            scene.maps.ProcessAddMap(record);
        }
        scene.maps.Load("0");
        goblin.mapId = "1";
        goblin.SetPositionInt({4, 5});
    }
    // The flag is static, so it would otherwise stay set for later tests.
    ~CameraFocusTest() override { PaletteEditing::editing = false; }

    // Works out both points anew on every call, so after the goblin moves it is false until the
    // camera follows.
    bool FocusedOnGoblin() const {
        const engine::Camera& main = cameras.mainCamera;
        return glm::length(main.position + main.Forward() * cameras.cameraDistance -
                           goblin.VerticalCenter()) < 1e-3f;
    }

    // The two references below are initialised from the scene, so it has to be declared first.
    testing::LogScene scene;
    CameraManager& cameras = scene.open.cameras;
    Entity& goblin = scene.Make<Entity>("100000001", "Goblin");
};

TEST_F(CameraFocusTest, AnEntityTheViewerCannotSeeIsFocusedOnlyByAGmWithForceWhoseViewGoesToItsMap) {
    ASSERT_FALSE(goblin.IsVisible());
    scene.open.SignInAs(scene.open.ann);
    cameras.FocusOn(goblin, true);
    EXPECT_FALSE(FocusedOnGoblin()) << "a player";
    scene.open.SignInAs(scene.open.gm);
    cameras.FocusOn(goblin, false);
    EXPECT_FALSE(FocusedOnGoblin()) << "without force";
    // A refused focus must leave the shown map alone too, not just the camera.
    EXPECT_EQ(scene.maps.visibleMap->id, "0");
    cameras.FocusOn(goblin, true);
    EXPECT_EQ(scene.maps.visibleMap->id, "1");
    EXPECT_TRUE(FocusedOnGoblin());
}

TEST_F(CameraFocusTest, WhileTheGmsPaletteIsOpenOnlyAForcedFocusMovesTheMainCamera) {
    // On the shown map the goblin is visible, so the palette flag is the only thing left that can
    // hold the camera back.
    goblin.mapId = "0";
    ASSERT_TRUE(goblin.IsVisible());
    PaletteEditing::editing = true;
    cameras.FocusOn(goblin, false);
    EXPECT_FALSE(FocusedOnGoblin());
    // Another camera still follows.
    cameras.FocusOn(cameras.inventoryCamera, goblin, false);
    const engine::Camera& inventory = cameras.inventoryCamera;
    EXPECT_LT(glm::length(inventory.position + inventory.Forward() * cameras.cameraDistance -
                          goblin.VerticalCenter()),
              1e-3f);
    cameras.FocusOn(goblin, true);
    EXPECT_TRUE(FocusedOnGoblin());
    PaletteEditing::editing = false;
    scene.open.SignInAs(scene.open.ann);
    // The camera already looks at the goblin's old square. Without this move the last check would
    // pass even if the focus did nothing.
    goblin.SetPositionInt({1, 1});
    cameras.FocusOn(goblin, false);
    EXPECT_TRUE(FocusedOnGoblin()) << "a player's palette flag means nothing";
}

} // namespace
} // namespace talemoot
