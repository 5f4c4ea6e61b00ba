#include "render/BoardInput.h"

#include <QGuiApplication>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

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

// Where each pending state stood and whether it was down, in canvas units.
std::vector<std::pair<bool, Vector2>> Pending(const engine::PointerSnapshot& pointer) {
    std::vector<std::pair<bool, Vector2>> states;
    for (const engine::PointerSnapshot& state : pointer.pending) {
        states.emplace_back(state.primaryDown || !state.touches.empty(),
                            state.touches.empty() ? state.position : state.touches.front().position);
    }
    return states;
}

TEST_F(BoardInputTest, EachPressAndReleaseBeforeTheFrameIsPendedWithTheMoveThatMakesADrag) {
    using States = std::vector<std::pair<bool, Vector2>>;
    app::BoardInput::FrameDone();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(Pending(pointer),
              (States{{true, {50, 50}}, {false, {50, 50}}, {true, {50, 50}}, {false, {50, 50}}}))
        << "a double click between two frames";
    EXPECT_FALSE(pointer.primaryDown);
    app::BoardInput::FrameDone();
    EXPECT_TRUE(pointer.pending.empty());

    // A short drag: the press, where it first went past the threshold (10 units), and where it was
    // let go; the moves in between are the frame's own to see. The scroll goes with the state it
    // came before.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    Wheel(QPoint(100, 100), 120);
    QTest::mouseMove(&view, QPoint(110, 100));
    QTest::mouseMove(&view, QPoint(124, 100));
    QTest::mouseMove(&view, QPoint(160, 100));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(180, 100));
    EXPECT_EQ(Pending(pointer),
              (States{{true, {50, 50}}, {true, {62, 50}}, {true, {90, 50}}, {false, {90, 50}}}));
    ASSERT_EQ(pointer.pending.size(), 4u);
    EXPECT_FLOAT_EQ(pointer.pending[1].scroll, -1);
    EXPECT_FLOAT_EQ(pointer.pending[2].scroll + pointer.scroll, 0);
    app::BoardInput::FrameDone();

    // A press the frame saw, let go where the frame saw it: only the release is new.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    app::BoardInput::FrameDone();
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(Pending(pointer), (States{{false, {50, 50}}}));
    app::BoardInput::FrameDone();

    // A touch tapped twice: the touch is down at its place, then up.
    QPointingDevice* touchscreen = QTest::createTouchDevice();
    for (int tap = 0; tap < 2; ++tap) {
        QTest::touchEvent(&view, touchscreen).press(0, QPoint(200, 100));
        QTest::touchEvent(&view, touchscreen).release(0, QPoint(200, 100));
    }
    EXPECT_EQ(Pending(pointer),
              (States{{true, {100, 50}}, {false, {100, 50}}, {true, {100, 50}}, {false, {100, 50}}}));
    EXPECT_TRUE(pointer.touches.empty());
}

} // namespace
} // namespace talemoot
