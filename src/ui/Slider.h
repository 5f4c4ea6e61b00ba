#pragma once

#include "ui/Widget.h"
#include "util/CallbackList.h"

namespace talemoot::ui {

// A value the user drags along a track between a least and a greatest value. With whole numbers
// every value it takes is rounded to the nearest whole one. The handle is a circle as tall as the
// slider, so the track runs from half its height in from the left to half its height in from the
// right. Only the user's moves raise onValueChanged; SetValue and the bounds never do.
class Slider : public Widget {
public:
    float Value() const { return value; }
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    bool WholeNumbers() const { return wholeNumbers; }

    // Held within the bounds (and rounded with whole numbers); a value that is no number is ignored.
    void SetValue(float newValue);
    // A greatest value below the least becomes the least; bounds that are no numbers are ignored.
    // The value is held within the new bounds.
    void SetRange(float least, float greatest);
    // Rounds the bounds inwards and the value to the nearest whole number when on.
    void SetWholeNumbers(bool whole);

    // Where the value stands along the track: 0 at the least, 1 at the greatest (0 when they meet).
    float NormalizedValue() const;

    bool interactable = true;
    CallbackList<float> onValueChanged;

    // User input: the handle goes to the track's point under the pointer (canvas units), the value
    // with it; nothing happens while the slider is not interactable.
    void SlideTo(float pointerX);

protected:
    // Room for a handle a finger can take.
    float ContentWidth() const override { return 120; }
    float ContentHeight(float) const override { return 28; }
    void NoticeFieldChanges() override;

private:
    float Held(float candidate) const;

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool seenInteractable = true;
};

} // namespace talemoot::ui
