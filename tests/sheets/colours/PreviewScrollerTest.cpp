#include "sheets/colours/PreviewScroller.h"

#include "board/CameraManager.h"
#include "support/LogScene.h"
#include "ui/Widget.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace talemoot {
namespace {

class PreviewScrollerTest : public ::testing::Test {
protected:
    testing::LogScene scene;
    CameraManager& cameras = scene.open.cameras;
    ui::Widget area;
    PreviewScroller scroller{area};
};

TEST_F(PreviewScrollerTest, TwoFingersZoomByTheirSpreadAndNotAtAllFromOnePoint) {
    scroller.SetEnabled(true);
    EXPECT_TRUE(cameras.previewCamera.active);
    cameras.previewCamera.orthographicSize = 4;
    scroller.BeginDrag();
    // Two touches on one point measure no spread: nothing to zoom by, now or at the next step.
    scroller.Drag({{10, 10}, {10, 10}}, {0, 0});
    scroller.Drag({{10, 10}, {10, 10}}, {0, 0});
    scroller.Drag({{10, 10}, {30, 10}}, {0, 0});
    EXPECT_EQ(cameras.previewCamera.orthographicSize, 4);
    // Spread from 20 to 40: twice as close.
    scroller.Drag({{10, 10}, {50, 10}}, {0, 0});
    const float zoomed = cameras.previewCamera.orthographicSize;
    EXPECT_FLOAT_EQ(zoomed, std::max(2.0f, cameras.minZoom));
    // Both fingers meeting on one point: no spread to divide by.
    scroller.Drag({{10, 10}, {10, 10}}, {0, 0});
    EXPECT_EQ(cameras.previewCamera.orthographicSize, zoomed);

    // One finger orbits the point and forgets the pinch.
    const engine::Vector3 before = cameras.previewCamera.position;
    scroller.Drag({{10, 10}}, {30, 0});
    EXPECT_NE(cameras.previewCamera.position, before);
    EXPECT_EQ(scroller.lastTouchDistance, -1);

    // The camera draws while any scroller uses it.
    PreviewScroller other{area};
    other.SetEnabled(true);
    scroller.SetEnabled(false);
    EXPECT_TRUE(cameras.previewCamera.active);
    other.SetEnabled(false);
    EXPECT_FALSE(cameras.previewCamera.active);
}

} // namespace
} // namespace talemoot
