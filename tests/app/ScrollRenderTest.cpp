#include "RenderedCanvas.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

#include <QGuiApplication>
#include <QPointingDevice>
#include <QQuickItem>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

constexpr int rowCount = 20;
constexpr float rowHeight = 40;
// The list shows 200 of its 800 pixels, from y = 100.
constexpr float listTop = 100;
constexpr float listHeight = 200;
constexpr QRgb rowColour = 0xffd3e0ee;

// A games list: a scroll view of buttons, one a row, and nothing below it.
class ScrollRender : public ::testing::Test, public testing::RenderedCanvas {
protected:
    void SetUp() override {
        list.placement = {{0, 0}, {1, 0}, {20, listTop}, {-20, listTop + listHeight}};
        list.Content().SetLayoutGroup<ui::VerticalLayoutGroup>().childForceExpandWidth = true;
        for (int i = 0; i < rowCount; ++i) {
            auto& row = list.Content().AddChild<ui::Button>("Row" + std::to_string(i));
            row.sizeHints.preferredHeight = rowHeight;
            row.GetLabel().SetText("Game " + std::to_string(i));
            row.onClick.Add([this, i] { clicked.push_back(i); });
        }
        ASSERT_TRUE(Show(400, 600));
    }

    static std::string RowPath(int row) { return "Canvas/Games/Viewport/Content/Row" + std::to_string(row); }
    QRect RowPixels(int row) { return Pixels(RowPath(row).c_str()); }
    bool RowShown(int row) const { return Item(RowPath(row).c_str())->isVisible(); }

    void Wheel(QPoint at, int angleDeltaY) {
        QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, angleDeltaY), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(&view, &wheel);
    }

    float Overflow() const { return rowCount * rowHeight - listHeight; }

    ui::ScrollView& list = canvas.AddChild<ui::ScrollView>("Games");
    std::vector<int> clicked;
};

TEST_F(ScrollRender, TheWheelScrollsAndRowsOutsideTheViewportAreNeitherDrawnNorClicked) {
    EXPECT_TRUE(RowShown(4));
    EXPECT_FALSE(RowShown(6));
    // Below the list the window shows its background where row 6 would be, and a click there
    // reaches no row.
    const QImage before = Grab(QStringLiteral("scroll-top"));
    const QRect row6 = RowPixels(6);
    EXPECT_EQ(testing::CountColour(before, row6, testing::backgroundColour, 2), row6.width() * row6.height());
    QTest::mouseClick(&view, Qt::LeftButton, {}, row6.center());
    EXPECT_TRUE(clicked.empty());

    // One step of the wheel towards the user moves the rows up by three lines of 20 pixels.
    Wheel(RowPixels(2).center(), -120);
    const float moved = static_cast<float>(QGuiApplication::styleHints()->wheelScrollLines()) * 20;
    EXPECT_FLOAT_EQ(list.VerticalPosition(), moved / Overflow());
    EXPECT_EQ(RowPixels(0).top(), static_cast<int>(listTop - moved));
    EXPECT_FALSE(RowShown(0));
    const QImage after = Grab(QStringLiteral("scroll-wheel"));
    // Row 1 is cut at the viewport's top edge: above it the window's background, below it the row.
    const QRect row1 = RowPixels(1);
    ASSERT_LT(row1.top(), static_cast<int>(listTop));
    ASSERT_GT(row1.bottom(), static_cast<int>(listTop));
    const QRect cutOff(row1.left() + 10, row1.top(), row1.width() - 20,
                       static_cast<int>(listTop) - row1.top());
    EXPECT_EQ(testing::CountColour(after, cutOff, testing::backgroundColour, 2),
              cutOff.width() * cutOff.height());
    EXPECT_GT(testing::CountColour(after, QRect(row1.left() + 10, static_cast<int>(listTop) + 2, 10, 5),
                                   rowColour, 4),
              0);
    // A click on the cut-off part of row 1 reaches nothing; on its shown part it reaches the row.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(row1.center().x(), static_cast<int>(listTop) - 5));
    EXPECT_TRUE(clicked.empty());
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(row1.center().x(), static_cast<int>(listTop) + 5));
    EXPECT_EQ(clicked, std::vector<int>{1});

    // And back up, no further than the top.
    Wheel(RowPixels(3).center(), 600);
    EXPECT_EQ(list.VerticalPosition(), 0);
    EXPECT_TRUE(RowShown(0));
}

TEST_F(ScrollRender, DraggingScrollsTheListAndClicksNoRow) {
    const QPoint start = RowPixels(3).center();
    QTest::mousePress(&view, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(&view, start - QPoint(0, step * 10));
    }
    QTest::mouseRelease(&view, Qt::LeftButton, {}, start - QPoint(0, 100));
    EXPECT_TRUE(clicked.empty());
    // The content followed the pointer all the way.
    EXPECT_FLOAT_EQ(list.VerticalPosition(), 100 / Overflow());
    EXPECT_EQ(RowPixels(3).center().y(), start.y() - 100);

    // A finger does the same; a tap still clicks.
    QPointingDevice* touchscreen = QTest::createTouchDevice();
    const QPoint touch = RowPixels(5).center();
    QTest::touchEvent(&view, touchscreen).press(0, touch);
    for (int step = 1; step <= 10; ++step) {
        QTest::touchEvent(&view, touchscreen).move(0, touch - QPoint(0, step * 5));
    }
    QTest::touchEvent(&view, touchscreen).release(0, touch - QPoint(0, 50));
    EXPECT_TRUE(clicked.empty());
    EXPECT_FLOAT_EQ(list.VerticalPosition(), 150 / Overflow());

    // Far enough from the drag's press not to be taken for a second tap of it.
    const QPoint tap = RowPixels(7).center();
    QTest::touchEvent(&view, touchscreen).press(0, tap);
    QTest::touchEvent(&view, touchscreen).release(0, tap);
    EXPECT_EQ(clicked, std::vector<int>{7});
}

} // namespace
} // namespace talemoot
