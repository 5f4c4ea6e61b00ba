#include "RenderedCanvas.h"
#include "ui/Button.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace talemoot {
namespace {

// The canvas works in the window's logical pixels on any screen, and Qt Quick draws them at the
// screen's device pixel ratio (ctest runs this again under QT_SCALE_FACTOR=2): the canvas is the
// window's size, a widget lies in the grab at its rectangle times the ratio, and the safe area
// is zero, as this Qt does not tell it.
TEST(ScreenMetrics, TheCanvasFollowsTheWindowInLogicalPixelsAtTheScreensPixelRatio) {
    testing::RenderedCanvas rendered;
    ui::Button& send = rendered.canvas.AddChild<ui::Button>("Send");
    send.placement = {{0, 0}, {0, 0}, {40, 40}, {200, 84}};
    ASSERT_TRUE(rendered.Show(390, 844));
    const qreal ratio = rendered.view.devicePixelRatio();
    EXPECT_EQ(ratio, qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                         ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                         : 1.0);
    EXPECT_EQ(rendered.canvas.Size(), (engine::Vector2{390, 844}));
    EXPECT_EQ(rendered.canvas.SafeArea(), ui::Insets{});
    EXPECT_EQ(rendered.canvas.KeyboardHeight(), 0);

    const QImage grab = rendered.Grab(QStringLiteral("screen-metrics"));
    EXPECT_EQ(grab.size(), QSize(qRound(390 * ratio), qRound(844 * ratio)));
    // The button's face, away from its label and border, fills its rectangle scaled by the ratio.
    const QRect face = rendered.Pixels("Canvas/Send");
    const QRect scaled(qRound((face.left() + 4) * ratio), qRound((face.top() + 4) * ratio),
                       qRound(20 * ratio), qRound((face.height() - 8) * ratio));
    EXPECT_EQ(testing::CountColour(grab, scaled, 0xffd3e0ee, 6), scaled.width() * scaled.height());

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
