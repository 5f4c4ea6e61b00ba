#include "RenderedCanvas.h"

#include <QRectF>
#include <QSizeF>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace talemoot {
namespace {

TEST(ScreenMetrics, TheCanvasFollowsTheWindow) {
    testing::RenderedCanvas rendered;
    ASSERT_TRUE(rendered.Show(390, 844));
    EXPECT_EQ(rendered.canvas.Size(), (engine::Vector2{390, 844}));
    EXPECT_EQ(rendered.canvas.ScaleFactor(), 1);
    EXPECT_EQ(rendered.canvas.SafeArea(), ui::Insets{});
    EXPECT_EQ(rendered.canvas.KeyboardHeight(), 0);
    rendered.view.resize(844, 390);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rendered.canvas.Size() == engine::Vector2{844, 390}; }));
}

TEST(ScreenMetrics, TheKeyboardCoversOnlyWhatOverlapsTheWindow) {
    struct Case {
        QRectF keyboard;
        float height;
    };
    const std::vector<Case> cases{
        {{0, 544, 390, 300}, 300}, // along the bottom
        {{0, 744, 390, 300}, 100}, // reaching past the window
        {{}, 0},                   // no keyboard
        {{0, 900, 390, 300}, 0},   // below the window
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::ScreenMetrics::KeyboardHeightPixels(c.keyboard, QSizeF(390, 844)), c.height)
            << c.keyboard.y();
    }
}

} // namespace
} // namespace talemoot
