#pragma once

#include "sheets/details/DetailRow.h"

namespace talemoot {

namespace ui {
class Slider;
class TextField;
} // namespace ui

// A row with a text entry ("Input") and a slider ("Slider") that follow each other and preview the
// value on the board at once; saving sends it, cancelling reverts it.
class SliderDetailRow : public DetailRow {
public:
    SliderDetailRow();
    std::string Value() const override;
    void Set(std::string_view value) override;

    // The slider was moved, or the text edited.
    void SliderChange();
    void ValueChange();

    ui::TextField* valueInputField;
    ui::Slider* slider;

protected:
    // Puts the slider where the text says, without a change notice.
    virtual void SetSlider() = 0;
    // The text for the slider's position.
    virtual std::string SliderText() const = 0;
    virtual void Preview() = 0;
    void ShowEditors() override;
};

// Whole degrees 0 to 359; a text that is not one puts the slider and the preview at 0.
class AngleDetailRow : public SliderDetailRow {
public:
    AngleDetailRow();

protected:
    void SetSlider() override;
    std::string SliderText() const override;
    void Preview() override;
};

// Scales 0.1 to 10 on a slider from -1 to 1, 1 in its middle: finer steps below 1 than above.
class ScaleDetailRow : public SliderDetailRow {
public:
    ScaleDetailRow();

    float SliderToVal() const;
    static float SliderToVal(float position);
    static float ValToSlider(float value);

protected:
    void SetSlider() override;
    std::string SliderText() const override;
    void Preview() override;
};

} // namespace talemoot
