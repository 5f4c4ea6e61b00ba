/*
 * Checks that a camera's screen, world and ray conversions undo one another, and that its turning,
 * viewport, layer and change-reporting rules hold. BoardCamera supplies a tilted camera in either
 * projection, and several expectations are worked out by hand from its numbers: the viewport's
 * centre is pixel (500, 350) and its sides are as 4 to 3. The tests share no state, but within a
 * test the order of steps can matter, because a turn or a change report starts from what the
 * previous step left.
 */
#include "engine/Camera.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace talemoot::engine {
namespace {

// The label is printed with a failing coordinate, so a test that compares several vectors shows
// which one was off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* label) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << label;
}

// A board camera: 60 degrees down, facing north, over a viewport that does not start at the
// screen's corner.
Camera BoardCamera(bool orthographic) {
    Camera camera("main");
    camera.orthographic = orthographic;
    camera.orthographicSize = 4;
    camera.fieldOfView = 50;
    camera.viewport = {100, 50, 800, 600};
    camera.position = {3, 12, -5};
    // Half the 50 degree field of view taken from the 60 degree pitch leaves the upper edge of the
    // perspective view 35 degrees below the horizon, so a ray through any pixel still reaches the
    // ground.
    camera.rotation = EulerRotation({60, 0, 0});
    return camera;
}

TEST(CameraTest, AScreenPointsGroundHitIsDrawnAtThatPointForBothProjections) {
    const Plane ground = Plane::Through({0, 1, 0}, {0, 0.5f, 0});
    for (const bool orthographic : {true, false}) {
        const Camera camera = BoardCamera(orthographic);
        // The top left corner, the centre, the last pixel before the far corner at (900, 650), and
        // a point off both axes.
        for (const Vector2 pixel :
             {Vector2{100, 50}, Vector2{500, 350}, Vector2{899, 649}, Vector2{230, 600}}) {
            const std::optional<Vector3> hit = camera.ScreenPointOnPlane(pixel, ground);
            ASSERT_TRUE(hit.has_value()) << orthographic;
            EXPECT_NEAR(hit->y, 0.5f, 1e-4);
            const Vector3 drawn = camera.WorldToScreenPoint(*hit);
            EXPECT_NEAR(drawn.x, pixel.x, 1e-2) << orthographic;
            EXPECT_NEAR(drawn.y, pixel.y, 1e-2) << orthographic;
            // A positive z puts the hit in front of the camera; in perspective a point behind it
            // could land on the same pixel.
            EXPECT_GT(drawn.z, 0) << orthographic;
        }
    }
}

TEST(CameraTest, TheOrthographicSizeIsHalfTheVisibleHeightAndTheViewportCentreLooksAlongTheView) {
    const Camera camera = BoardCamera(true);
    const Ray centre = camera.ViewportPointToRay({0.5f, 0.5f});
    ExpectNear(centre.origin, camera.position, 1e-4f, "centre origin");
    ExpectNear(centre.direction, camera.Forward(), 1e-5f, "centre direction");
    // Four units along the camera's up is the viewport's top edge, 4 x 4/3 along its right its
    // right edge; screen y grows downwards.
    const Vector3 top = camera.WorldToScreenPoint(camera.position + camera.Up() * 4.0f + camera.Forward());
    // 600 pixels show 8 units, 75 pixels each: 4 units up from row 350 is row 50, and 5.33 units
    // right of column 500 is column 900. The step along Forward leaves x and y alone and gives the
    // depth of 1.
    EXPECT_NEAR(top.x, 500, 1e-3);
    EXPECT_NEAR(top.y, 50, 1e-3);
    EXPECT_NEAR(top.z, 1, 1e-5);
    const Vector3 right = camera.WorldToScreenPoint(camera.position + camera.Right() * (4.0f * 4 / 3));
    EXPECT_NEAR(right.x, 900, 1e-3);
    EXPECT_NEAR(right.y, 350, 1e-3);
    // A perspective camera's rays leave from the camera, the top edge half the field of view up.
    const Camera perspective = BoardCamera(false);
    const Ray edge = perspective.ScreenPointToRay({500, 50});
    ExpectNear(edge.origin, perspective.position, 1e-5f, "perspective origin");
    EXPECT_NEAR(glm::dot(edge.direction, perspective.Forward()), std::cos(25 * std::numbers::pi / 180), 1e-5);
    EXPECT_GT(glm::dot(edge.direction, perspective.Up()), 0);
    // The depth of 2 is measured along Forward, not along the ray. The ray leans 25 degrees away,
    // so the point lies 2 / cos 25, about 2.21, along it.
    ExpectNear(perspective.ScreenToWorldPoint({500, 50}, 2),
               perspective.position +
                   edge.direction * (2 / std::cos(25.0f * std::numbers::pi_v<float> / 180)),
               1e-4f, "depth");
}

TEST(CameraTest, APlaneIsMissedByARayParallelToItOrPointingAway) {
    // The normal is given with length 2, yet the distance from height 5 must read 5 and not be
    // scaled by it.
    const Plane ground = Plane::Through({0, 2, 0}, {0, 0, 0});
    EXPECT_FALSE(ground.Raycast({{0, 5, 0}, {1, 0, 0}}).has_value());
    EXPECT_FALSE(ground.Raycast({{0, 5, 0}, {0, 1, 0}}).has_value());
    const std::optional<float> down = ground.Raycast({{0, 5, 0}, {0, -1, 0}});
    ASSERT_TRUE(down.has_value());
    EXPECT_NEAR(*down, 5, 1e-6);
    // A camera looking up at the sky does not meet the ground.
    Camera camera;
    camera.viewport = {0, 0, 100, 100};
    camera.position = {0, 1, 0};
    camera.rotation = EulerRotation({-30, 0, 0});
    EXPECT_FALSE(camera.ScreenPointOnPlane({50, 50}, ground).has_value());
}

TEST(CameraTest, TurningAboutAPointCarriesThePositionAndTheView) {
    Camera camera;
    // From here the unturned camera, looking along +z, faces the pivot. Position and view have to
    // turn together for it to go on doing so.
    camera.position = {0, 0, -10};
    // A positive turn about the vertical is clockwise seen from above: north turns to east.
    camera.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(camera.position, {-10, 0, 0}, 1e-4f, "position");
    ExpectNear(camera.Forward(), {1, 0, 0}, 1e-5f, "forward");
    // A positive turn about the right-hand axis tilts the view down.
    camera.RotateAround({0, 0, 0}, camera.Right(), 30);
    EXPECT_NEAR(SignedAngle(EulerAngles(camera.rotation).x), 30, 1e-3);
    // Ten units from the pivot, a tilt of 30 degrees raises the camera by 10 x sin 30 = 5.
    EXPECT_NEAR(camera.position.y, 5, 1e-3);
    ExpectNear(camera.Forward(), glm::normalize(-camera.position), 1e-4f, "still facing the point");
}

TEST(CameraTest, LookAtAndEulerAnglesAgreeAndAnglesAboveAHalfTurnReadAsNegative) {
    Camera camera;
    camera.position = {0, 10, -10};
    camera.LookAt({0, 0, 0});
    ExpectNear(EulerAngles(camera.rotation), {45, 0, 0}, 1e-3f, "down the diagonal");
    camera.position = {5, 0, 5};
    camera.LookAt({0, 0, 0});
    // From (5, 0, 5) the origin lies towards -x and -z, a heading of 180 + 45 = 225.
    ExpectNear(EulerAngles(camera.rotation), {0, 225, 0}, 1e-3f, "south-west");
    // Straight down the heading is kept.
    camera.position = {0, 10, 0};
    camera.LookAt({0, 0, 0});
    // A vertical direction has no heading of its own, so the 225 is left over from the LookAt
    // before; swapping the two steps would change the result.
    ExpectNear(EulerAngles(camera.rotation), {90, 225, 0}, 1e-2f, "straight down");
    // Ten degrees up reads 350; as a signed angle -10.
    const Vector3 angles = EulerAngles(EulerRotation({-10, 30, 20}));
    ExpectNear(angles, {350, 30, 20}, 1e-3f, "tilted up");
    EXPECT_NEAR(SignedAngle(angles.x), -10, 1e-3);
    // Exactly half a turn stays positive; above it 360 is taken off, as in 350 - 360 = -10.
    EXPECT_NEAR(SignedAngle(180), 180, 1e-6);
    EXPECT_NEAR(SignedAngle(-90), -90, 1e-6);
}

TEST(CameraTest, AViewportWithoutAreaContainsNoPoint) {
    Camera camera;
    camera.viewport = {10, 10, 100, 50};
    // The left and top edges belong to the viewport, the right one does not: 10 + 100 = 110 is
    // already outside.
    EXPECT_TRUE(camera.ContainsScreenPoint({10, 10}));
    EXPECT_FALSE(camera.ContainsScreenPoint({110, 30}));
    for (const Rect empty : {Rect{10, 10, 0, 50}, Rect{10, 10, 100, 0}, Rect{10, 10, -5, 50}}) {
        camera.viewport = empty;
        EXPECT_FALSE(camera.HasArea());
        EXPECT_FALSE(camera.ContainsScreenPoint({10, 10}));
        // Denying the comparison accepts zero, a negative ratio or a NaN alike.
        EXPECT_FALSE(camera.Aspect() > 0);
    }
}

TEST(CameraTest, ItSeesItsLayersAndReportsEachChangeOnce) {
    Camera camera;
    camera.layers = {"Default", "Floor"};
    EXPECT_TRUE(camera.Sees("Floor"));
    EXPECT_FALSE(camera.Sees("UI"));
    // TakeChanged clears what it reports, so a second call answers false until a field is set
    // again. Plain assignment to a field is enough for that.
    EXPECT_TRUE(camera.TakeChanged());
    EXPECT_FALSE(camera.TakeChanged());
    camera.orthographicSize = 7;
    EXPECT_TRUE(camera.TakeChanged());
    camera.background = CameraBackground::sky;
    EXPECT_TRUE(camera.TakeChanged());
    EXPECT_FALSE(camera.TakeChanged());
}

} // namespace
} // namespace talemoot::engine
