#include "render/BoardInput.h"

#include <QGuiApplication>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace talemoot {
namespace {

using engine::Vector2;

// A window of 400 by 300 pixels whose board input fills it, feeding a snapshot of the test's own,
// with two pixels to a canvas unit.
class BoardInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::BoardInput::snapshot = &pointer;
        app::BoardInput::scaleFactor = 2;
        view.resize(400, 300);
        input = new app::BoardInput(view.contentItem());
        input->setSize(QSizeF(400, 300));
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    void TearDown() override {
        app::BoardInput::snapshot = nullptr;
        app::BoardInput::scaleFactor = 1;
    }
    void Wheel(QPoint at, int angleDeltaY) {
        QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, angleDeltaY), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(&view, &wheel);
    }

    engine::PointerSnapshot pointer;
    QQuickView view;
    app::BoardInput* input = nullptr;
};

TEST_F(BoardInputTest, TheMouseAndTheWheelFeedThePointerInCanvasUnits) {
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 200));
    EXPECT_TRUE(pointer.primaryDown);
    EXPECT_EQ(pointer.position, (Vector2{50, 100}));
    app::BoardInput::FrameDone();
    QTest::mouseMove(&view, QPoint(140, 180));
    EXPECT_EQ(pointer.position, (Vector2{70, 90}));
    EXPECT_EQ(pointer.movement, (Vector2{20, -10})) << "y grows downwards, as on the screen";
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(140, 180));
    EXPECT_FALSE(pointer.primaryDown);

    // Two notches away from the user scroll up, as the screen's y.
    Wheel(QPoint(300, 60), 240);
    EXPECT_FLOAT_EQ(pointer.scroll, -2);
    EXPECT_EQ(pointer.position, (Vector2{150, 30}));
    Wheel(QPoint(300, 60), -120);
    EXPECT_FLOAT_EQ(pointer.scroll, -1) << "a frame's turns add up";
    app::BoardInput::FrameDone();
    EXPECT_FLOAT_EQ(pointer.scroll, 0);
    EXPECT_EQ(pointer.movement, (Vector2{0, 0}));
    EXPECT_FALSE(pointer.touchCapable);
}

TEST_F(BoardInputTest, TouchesComeAsTouchesAndNoMousePressIsMadeOfThem) {
    QPointingDevice* touchscreen = QTest::createTouchDevice();
    QTest::touchEvent(&view, touchscreen).press(0, QPoint(100, 100));
    ASSERT_EQ(pointer.touches.size(), 1u);
    EXPECT_TRUE(pointer.touchCapable);
    QTest::touchEvent(&view, touchscreen).move(0, QPoint(100, 100)).press(1, QPoint(300, 100));
    ASSERT_EQ(pointer.touches.size(), 2u);
    EXPECT_EQ(pointer.touches[0].position, (Vector2{50, 50}));
    EXPECT_EQ(pointer.touches[1].position, (Vector2{150, 50}));
    EXPECT_EQ(pointer.position, (Vector2{50, 50})) << "the pointer is the first touch";
    QTest::touchEvent(&view, touchscreen).move(0, QPoint(80, 100)).release(1, QPoint(300, 100));
    ASSERT_EQ(pointer.touches.size(), 1u);
    EXPECT_EQ(pointer.touches[0].position, (Vector2{40, 50}));
    QTest::touchEvent(&view, touchscreen).release(0, QPoint(80, 100));
    EXPECT_TRUE(pointer.touches.empty());
    EXPECT_FALSE(pointer.primaryDown);
}

} // namespace
} // namespace talemoot
