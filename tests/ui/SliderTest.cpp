#include "ui/Slider.h"

#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace talemoot::ui {
namespace {

// A slider 120 wide and 20 tall at the canvas's left edge: its track runs from x 10 to x 110.
class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        canvas.SetScreenSize(200, 100);
        slider.placement = {
            .anchorMin = {0, 0}, .anchorMax = {0, 0}, .offsetMin = {0, 0}, .offsetMax = {120, 20}};
        slider.onValueChanged.Add([this](float value) { told.push_back(value); });
        canvas.Layout();
    }

    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    Slider& slider = canvas.AddChild<Slider>("Slider");
    std::vector<float> told;
};

TEST_F(SliderTest, ThePointerAlongTheTrackGivesFractionalValuesOverAnyRange) {
    slider.SetRange(-2.0f, 3.0f);
    struct Case {
        const char* label;
        float pointerX;
        float value;
    };
    const Case cases[] = {
        {"left of the track", 0, -2.0f}, {"the track's start", 10, -2.0f}, {"a fifth along", 30, -1.0f},
        {"half way", 60, 0.5f},          {"the track's end", 110, 3.0f},   {"past the end", 190, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(canvas.Slide("Canvas/Slider", c.pointerX));
        EXPECT_FLOAT_EQ(slider.Value(), c.value);
        EXPECT_FLOAT_EQ(slider.NormalizedValue(), (c.value + 2.0f) / 5.0f);
    }
    // The user's moves are told when they change the value (it starts at 0), each once.
    EXPECT_EQ(told, (std::vector<float>{-2.0f, -1.0f, 0.5f, 3.0f}));
}

TEST_F(SliderTest, WholeNumbersRoundEveryValueAndTheBounds) {
    slider.SetWholeNumbers(true);
    slider.SetRange(0.0f, 3.0f);
    // 44 is 34 along the 100 of the track: 1.02 rounds to 1; 60 is 1.5, which rounds up.
    canvas.Slide("Canvas/Slider", 44);
    EXPECT_EQ(slider.Value(), 1.0f);
    canvas.Slide("Canvas/Slider", 60);
    EXPECT_EQ(slider.Value(), 2.0f);
    slider.SetValue(2.4f);
    EXPECT_EQ(slider.Value(), 2.0f);
    slider.SetRange(0.5f, 1.7f);
    EXPECT_EQ(slider.MinValue(), 1.0f);
    EXPECT_EQ(slider.MaxValue(), 1.0f);
    EXPECT_EQ(slider.Value(), 1.0f);
    EXPECT_EQ(slider.NormalizedValue(), 0.0f);
    EXPECT_EQ(told, (std::vector<float>{1.0f, 2.0f}));

    // Turned on over whole bounds, a fractional value is rounded too.
    slider.SetWholeNumbers(false);
    slider.SetRange(0.0f, 4.0f);
    slider.SetValue(2.6f);
    slider.SetWholeNumbers(true);
    EXPECT_EQ(slider.Value(), 3.0f);
}

TEST_F(SliderTest, ProgrammaticSetsAreHeldInTheBoundsAndRaiseNothing) {
    slider.SetRange(1.0f, 4.0f);
    EXPECT_EQ(slider.Value(), 1.0f);
    slider.SetValue(9.0f);
    EXPECT_EQ(slider.Value(), 4.0f);
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider.Value(), 4.0f);
    // A narrower range pulls the value in; an upside-down one meets at its least.
    slider.SetRange(1.0f, 2.5f);
    EXPECT_EQ(slider.Value(), 2.5f);
    slider.SetRange(2.0f, 0.0f);
    EXPECT_EQ(slider.MaxValue(), 2.0f);
    EXPECT_EQ(slider.Value(), 2.0f);
    slider.SetRange(std::nanf(""), 5.0f);
    EXPECT_EQ(slider.MinValue(), 2.0f);
    EXPECT_TRUE(told.empty());
}

TEST_F(SliderTest, ASliderThatIsNotInteractableOrNotShownTakesNoInput) {
    slider.SetRange(0.0f, 10.0f);
    slider.interactable = false;
    EXPECT_FALSE(canvas.Slide("Canvas/Slider", 60));
    slider.SlideTo(60);
    EXPECT_EQ(slider.Value(), 0.0f);
    slider.interactable = true;
    slider.SetActive(false);
    EXPECT_FALSE(canvas.Slide("Canvas/Slider", 60));
    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_TRUE(told.empty());
}

} // namespace
} // namespace talemoot::ui
