#include "board/CameraManager.h"

#include "util/Units.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

engine::Vector2 PixelOfCorner(const BoardCamera& camera, engine::Vector2Int square) {
    return camera.WorldToScreenPoint(Units::FT2M(square));
}

TEST(CameraManagerTest, TheCentredCameraShowsTheWholeMapNorthUpAndFitsItsNarrowerSide) {
    struct Case {
        const char* label;
        engine::Rect viewport;
        float pixelsPerMetre;
        // Where the bounds' lower-left and upper-right corners show.
        engine::Vector2 lowerLeft;
        engine::Vector2 upperRight;
    };
    // A room over x 0..6 and y 0..4 (bounds 7 by 5), whose centre square is (4, 2): the view is
    // centred on the middle of the bounds, with half a square on every side (8 by 6 squares);
    // landscape is limited by its height, portrait by its width.
    const float metres8 = 8 * Units::m2ftConvert;
    const float metres6 = 6 * Units::m2ftConvert;
    for (const Case& c :
         {Case{"landscape", {0, 100, 1280, 600}, 600 / metres6, {290, 650}, {990, 150}},
          Case{"portrait", {0, 0, 390, 844}, 390 / metres8, {24.375f, 543.875f}, {365.625f, 300.125f}}}) {
        CameraManager cameras;
        cameras.mainCamera.viewport = c.viewport;
        cameras.CenterCamera({4, 2}, {0, 0, 7, 5});
        const BoardCamera& camera = cameras.mainCamera;
        EXPECT_NEAR(camera.pixelsPerMetre, c.pixelsPerMetre, 1e-3) << c.label;
        const engine::Vector2 middle = camera.WorldToScreenPoint(
            engine::Vector3{3.5f * Units::m2ftConvert, 2.5f, 2.5f * Units::m2ftConvert});
        EXPECT_NEAR(middle.x, c.viewport.x + c.viewport.width / 2, 1e-3) << c.label;
        EXPECT_NEAR(middle.y, c.viewport.y + c.viewport.height / 2, 1e-3) << c.label;
        const engine::Vector2 lowerLeft = PixelOfCorner(camera, {0, 0});
        const engine::Vector2 upperRight = PixelOfCorner(camera, {7, 5});
        EXPECT_NEAR(lowerLeft.x, c.lowerLeft.x, 1e-2) << c.label;
        EXPECT_NEAR(lowerLeft.y, c.lowerLeft.y, 1e-2) << c.label;
        EXPECT_NEAR(upperRight.x, c.upperRight.x, 1e-2) << c.label;
        EXPECT_NEAR(upperRight.y, c.upperRight.y, 1e-2) << c.label;
    }
}

TEST(CameraManagerTest, AnEmptyMapShowsOneSquareAroundItsCentre) {
    CameraManager cameras;
    cameras.mainCamera.viewport = {0, 0, 400, 300};
    cameras.CenterCamera({-3, 5}, {-3, 5, 0, 0});
    EXPECT_NEAR(cameras.mainCamera.pixelsPerMetre, 300 / Units::m2ftConvert, 1e-3);
    const engine::Vector2 corner = PixelOfCorner(cameras.mainCamera, {-3, 5});
    EXPECT_NEAR(corner.x, 200, 1e-3);
    EXPECT_NEAR(corner.y, 150, 1e-3);
}

} // namespace
} // namespace talemoot
