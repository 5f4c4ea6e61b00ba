#include "RenderedCanvas.h"
#include "ui/Button.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace talemoot {
namespace {

constexpr const char* sendPath = "Canvas/Send";
constexpr QRgb normalColour = 0xffd3e0ee;
constexpr QRgb pressedColour = 0xffa9c1dc;

class ButtonRender : public ::testing::Test, public testing::RenderedCanvas {
protected:
    void SetUp() override {
        send.placement = {{0, 0}, {0, 0}, {40, 40}, {200, 84}};
        send.onClick.Add([this] { ++clicks; });
        ASSERT_TRUE(Show(400, 300));
    }

    // The pixels of the button's face in its colour, away from its label and border.
    int FaceIn(const QImage& frame, QRgb colour) {
        const QRect face = Pixels(sendPath);
        return testing::CountColour(frame, QRect(face.left() + 4, face.top() + 4, 20, face.height() - 8),
                                    colour, 6);
    }

    ui::Button& send = canvas.AddChild<ui::Button>("Send");
    int clicks = 0;
};

TEST_F(ButtonRender, APressDrawnWhileThePointerStaysOnTheButtonAndNotWhenItLeaves) {
    const QPoint centre = Pixels(sendPath).center();
    QTest::mousePress(&view, Qt::LeftButton, {}, centre);
    QImage frame = Grab(QStringLiteral("button-pressed"));
    EXPECT_GT(FaceIn(frame, pressedColour), 100);

    // Dragged off, still held: drawn as it is, and letting go there is no click.
    QTest::mouseMove(&view, QPoint(300, 250));
    frame = Grab(QStringLiteral("button-dragged-off"));
    EXPECT_EQ(FaceIn(frame, pressedColour), 0);
    EXPECT_GT(FaceIn(frame, normalColour), 100);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(clicks, 0);

    // Back on it before letting go, the press counts.
    QTest::mousePress(&view, Qt::LeftButton, {}, centre);
    QTest::mouseMove(&view, QPoint(300, 250));
    QTest::mouseMove(&view, centre);
    EXPECT_GT(FaceIn(Grab(QStringLiteral("button-back-on")), pressedColour), 100);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, centre);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace talemoot
