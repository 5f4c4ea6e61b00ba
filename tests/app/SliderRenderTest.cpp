#include "RenderedCanvas.h"
#include "ui/Slider.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace talemoot {
namespace {

constexpr const char* sliderPath = "Canvas/Amount";
constexpr QRgb filledColour = 0xff3b6ea5;

class SliderRender : public ::testing::Test, public testing::RenderedCanvas {
protected:
    void SetUp() override {
        amount.placement = {{0, 0}, {0, 0}, {40, 40}, {260, 68}};
        amount.SetWholeNumbers(true);
        amount.SetRange(0, 10);
        amount.onValueChanged.Add([this](float value) { told.push_back(value); });
        ASSERT_TRUE(Show(400, 300));
    }

    // The filled track's pixels along the slider's middle line, right of where the handle stands at
    // the least value (its rim is of the fill's colour).
    int FilledIn(const QImage& frame) {
        const QRect drawn = Pixels(sliderPath);
        const int past = drawn.height() + 2;
        return testing::CountColour(
            frame, QRect(drawn.left() + past, drawn.center().y(), drawn.width() - past, 1), filledColour, 12);
    }

    ui::Slider& amount = canvas.AddChild<ui::Slider>("Amount");
    std::vector<float> told;
};

TEST_F(SliderRender, APressMovesTheHandleThereAndItFollowsTheDragToTheEnd) {
    const QRect drawn = Pixels(sliderPath);
    const int inset = drawn.height() / 2;
    const int y = drawn.center().y();
    EXPECT_EQ(FilledIn(Grab(QStringLiteral("slider-empty"))), 0);

    // Three tenths along the track.
    const int start = drawn.left() + inset;
    const int length = drawn.width() - 2 * inset;
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(start + length * 3 / 10 + 1, y));
    EXPECT_EQ(amount.Value(), 3);
    const int atThree = FilledIn(Grab(QStringLiteral("slider-three")));
    EXPECT_GT(atThree, 0);

    // Dragged past the end and let go there: the greatest value, the track filled.
    QTest::mouseMove(&view, QPoint(start + length / 2, y));
    QTest::mouseMove(&view, QPoint(drawn.right() + 60, y));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(drawn.right() + 60, y));
    EXPECT_EQ(amount.Value(), 10);
    EXPECT_EQ(told, (std::vector<float>{3, 5, 10}));
    EXPECT_GT(FilledIn(Grab(QStringLiteral("slider-full"))), atThree * 3);

    // Once let go the pointer moves nothing.
    QTest::mouseMove(&view, QPoint(start, y));
    EXPECT_EQ(amount.Value(), 10);
}

} // namespace
} // namespace talemoot
