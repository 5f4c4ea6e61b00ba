/*
 * Keeps a text entry, a slider and the entity on the board in step while a value is edited. Moving
 * the slider rewrites the text, and editing the text moves the slider; both paths then preview and
 * mark the panel changed. The subclasses supply the conversion between text and slider. Value
 * returns the text, while Preview reads the slider, so SetSlider has to run before Preview.
 */
#include "sheets/details/PreviewDetailRows.h"

#include "rules/Entity.h"
#include "ui/Slider.h"
#include "ui/TextField.h"
#include "util/NumberText.h"

#include <cmath>

namespace talemoot {
namespace {

constexpr float leastScale = 0.1f;
constexpr float greatestScale = 10;
constexpr float inputWidth = 88;

} // namespace

SliderDetailRow::SliderDetailRow()
    : valueInputField{&AddChild<ui::TextField>("Input")}
    , slider{&AddChild<ui::Slider>("Slider")} {
    SizeControl(*valueInputField, inputWidth);
    valueInputField->alignment = ui::Alignment::middleLeft;
    // The slider takes the width that the entry and one gap leave over.
    SizeControl(*slider, valueWidth - inputWidth - gap);
    valueInputField->onTextEdited.Add([this](const std::string&) { ValueChange(); });
    slider->onValueChanged.Add([this](float) { SliderChange(); });
}

std::string SliderDetailRow::Value() const {
    return valueInputField->Text();
}

// Loading a value neither previews nor calls Change, unlike the two edit handlers.
void SliderDetailRow::Set(std::string_view value) {
    DetailRow::Set(value);
    valueInputField->SetText(value);
    SetSlider();
    ShowEditors();
}

void SliderDetailRow::ShowEditors() {
    ShowEditor(*valueInputField);
    slider->SetActive(GmMode());
}

void SliderDetailRow::SliderChange() {
    valueInputField->SetText(SliderText());
    Preview();
    Change();
}

void SliderDetailRow::ValueChange() {
    SetSlider();
    Preview();
    Change();
}

AngleDetailRow::AngleDetailRow() {
    slider->SetRange(0, 359);
    slider->SetWholeNumbers(true);
}

void AngleDetailRow::SetSlider() {
    const auto degrees = NumberText::ParseInt(valueInputField->Text());
    // Both limits matter: 359 is kept, while 360, -5 or an empty text put the slider at 0. The
    // text itself is left as typed.
    slider->SetValue(degrees && *degrees >= 0 && *degrees < 360 ? static_cast<float>(*degrees) : 0);
}

std::string AngleDetailRow::SliderText() const {
    return NumberText::Format(static_cast<int32_t>(slider->Value()));
}

void AngleDetailRow::Preview() {
    if (Entity* entity = PanelEntity()) {
        entity->SetAngle(static_cast<int32_t>(slider->Value()));
    }
}

ScaleDetailRow::ScaleDetailRow() {
    slider->SetRange(-1, 1);
}

float ScaleDetailRow::SliderToVal() const {
    return SliderToVal(slider->Value());
}

// Square below the middle, cube above it, meeting at scale 1. Position -0.5 gives 1 - 0.9 * 0.25 =
// 0.775, and 0.5 gives 1 + 9 * 0.125 = 2.125; the ends -1 and 1 give 0.1 and 10.
float ScaleDetailRow::SliderToVal(float s) {
    if (s == 0) {
        return 1;
    }
    if (s < 0) {
        return 1 - 0.9f * s * s;
    }
    return 1 + 9 * s * s * s;
}

// The inverse of SliderToVal: 0.775 goes back to -0.5 and 2.125 to 0.5. Scales below 1 need their
// own branch, as a power with a fractional exponent has no real result for a negative base.
float ScaleDetailRow::ValToSlider(float v) {
    if (v == 1) {
        return 0;
    }
    if (v < 1) {
        return -std::sqrt((1 - v) / 0.9f);
    }
    return std::pow((v - 1) / 9, 0.33333334f);
}

void ScaleDetailRow::SetSlider() {
    const auto read = NumberText::ParseFloat(valueInputField->Text());
    float scale = read.value_or(1);
    std::optional<float> rewritten;
    // NaN compares false with both bounds and would slip past them, so it is tested first and
    // becomes 1 like unreadable text. A typed 25 becomes 10, and 0.05 becomes 0.1, in the entry as
    // well as on the slider.
    if (!read || std::isnan(*read)) {
        rewritten = 1;
    } else if (scale > greatestScale) {
        rewritten = greatestScale;
    } else if (scale < leastScale) {
        rewritten = leastScale;
    }
    if (rewritten) {
        scale = *rewritten;
        valueInputField->SetText(NumberText::Format(scale));
    }
    slider->SetValue(ValToSlider(scale));
}

std::string ScaleDetailRow::SliderText() const {
    return NumberText::Format(SliderToVal());
}

void ScaleDetailRow::Preview() {
    if (Entity* entity = PanelEntity()) {
        entity->SetScale(SliderToVal());
    }
}

} // namespace talemoot
