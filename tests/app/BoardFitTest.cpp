#include "board/CameraManager.h"
#include "render/BoardView.h"
#include "util/Units.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

using app::BoardView;

engine::Vector3 ScreenOfCorner(const engine::Camera& camera, engine::Vector2Int square) {
    return camera.WorldToScreenPoint(Units::FT2M(square));
}

TEST(BoardFitTest, TheStraightDownViewShowsTheWholeMapNorthUpAndFitsItsNarrowerSide) {
    struct Case {
        const char* label;
        engine::Rect viewport;
        // Where the bounds' lower-left and upper-right corners show.
        engine::Vector2 lowerLeft;
        engine::Vector2 upperRight;
    };
    // A room over x 0..6 and y 0..4 (bounds 7 by 5): the view is centred on the middle of the
    // bounds, with half a square on every side (8 by 6 squares); landscape is limited by its
    // height, portrait by its width.
    for (const Case& c : {Case{"landscape", {0, 100, 1280, 600}, {290, 650}, {990, 150}},
                          Case{"portrait", {0, 0, 390, 844}, {24.375f, 543.875f}, {365.625f, 300.125f}}}) {
        CameraManager cameras;
        BoardView::FitStraightDown(cameras, {0, 0, 7, 5}, c.viewport);
        const engine::Camera& camera = cameras.mainCamera;
        const engine::Vector3 middle = camera.WorldToScreenPoint(
            engine::Vector3{3.5f * Units::m2ftConvert, 0, 2.5f * Units::m2ftConvert});
        EXPECT_NEAR(middle.x, c.viewport.x + c.viewport.width / 2, 1e-2) << c.label;
        EXPECT_NEAR(middle.y, c.viewport.y + c.viewport.height / 2, 1e-2) << c.label;
        const engine::Vector3 lowerLeft = ScreenOfCorner(camera, {0, 0});
        const engine::Vector3 upperRight = ScreenOfCorner(camera, {7, 5});
        EXPECT_NEAR(lowerLeft.x, c.lowerLeft.x, 1e-2) << c.label;
        EXPECT_NEAR(lowerLeft.y, c.lowerLeft.y, 1e-2) << c.label;
        EXPECT_NEAR(upperRight.x, c.upperRight.x, 1e-2) << c.label;
        EXPECT_NEAR(upperRight.y, c.upperRight.y, 1e-2) << c.label;
    }
}

TEST(BoardFitTest, AnEmptyMapShowsTheDefaultZoomAroundItsCorner) {
    CameraManager cameras;
    cameras.mainCamera.orthographicSize = 1;
    BoardView::FitStraightDown(cameras, {-3, 5, 0, 0}, {0, 0, 400, 300});
    const engine::Camera& camera = cameras.mainCamera;
    const engine::Vector3 corner = ScreenOfCorner(camera, {-3, 5});
    EXPECT_NEAR(corner.x, 200, 1e-2);
    EXPECT_NEAR(corner.y, 150, 1e-2);
    // The viewport's height spans twice the default zoom (12 m, about eight squares), not the one
    // square an empty fit would zoom to.
    ASSERT_EQ(cameras.defaultZoomMain, 6);
    const engine::Vector3 next = ScreenOfCorner(camera, {-3, 6});
    EXPECT_NEAR(corner.y - next.y, 300 * Units::m2ftConvert / 12, 1e-2) << "north up";
}

} // namespace
} // namespace talemoot
