/*
 * Keeps a number between two bounds and turns a pointer position into that number. Both setters
 * store what Held gives, which rounds before it clamps, and mark a redraw only on a change.
 * SlideTo goes through SetValue and then compares the value with the old one, so listeners hear
 * only of a move that changed it.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace talemoot::ui {

float Slider::Held(float candidate) const {
    const float rounded = wholeNumbers ? std::round(candidate) : candidate;
    return std::clamp(rounded, minValue, maxValue);
}

void Slider::SetValue(float newValue) {
    if (std::isnan(newValue)) {
        return;
    }
    const float held = Held(newValue);
    if (held != value) {
        value = held;
        MarkDrawChanged();
    }
}

void Slider::SetRange(float least, float greatest) {
    if (std::isnan(least) || std::isnan(greatest)) {
        return;
    }
    if (wholeNumbers) {
        // Bounds 0.4 and 3.7 become 1 and 3. Bounds 1.2 and 1.8 cross over to 2 and 1, and the max
        // below then makes both 2.
        least = std::ceil(least);
        greatest = std::floor(greatest);
    }
    greatest = std::max(least, greatest);
    const float held = std::clamp(value, least, greatest);
    // A dialog sets every row's range at each move; only a change is drawn again.
    if (least == minValue && greatest == maxValue && held == value) {
        return;
    }
    minValue = least;
    maxValue = greatest;
    value = Held(held);
    MarkDrawChanged();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers) {
        return;
    }
    wholeNumbers = whole;
    SetRange(minValue, maxValue);
    // Needed besides SetRange, which returns early when whole bounds stay as they are: with 0 to 1
    // and a value of 0.4, only this call rounds the value to 0.
    SetValue(value);
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SlideTo(float pointerX) {
    if (!interactable || std::isnan(pointerX)) {
        return;
    }
    const Rect& track = GetRect();
    const float inset = track.height / 2;
    const float length = track.width - 2 * inset;
    // With the track at x 0, 120 wide and 28 high, the inset is 14 and the length 92, so a pointer
    // at 60 gives 46 / 92 = 0.5.
    const float fraction = length > 0 ? std::clamp((pointerX - track.x - inset) / length, 0.0f, 1.0f) : 0.0f;
    const float was = value;
    SetValue(minValue + fraction * (maxValue - minValue));
    if (value != was) {
        onValueChanged.Run(value);
    }
}

void Slider::NoticeFieldChanges() {
    Widget::NoticeFieldChanges();
    if (Changed(seenInteractable, interactable)) {
        MarkDrawChanged();
    }
}

} // namespace talemoot::ui
