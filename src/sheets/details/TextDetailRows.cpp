/*
 * Supplies the one-line text entry and the checks for the kinds of value typed into it. Each edit
 * runs Change, while return or leaving the field runs EndEdit. The number and speed rows override
 * Validate, which returns a message for bad input and nothing for good input. The ability row also
 * refreshes its modifier whenever its text is set or edited.
 */
#include "sheets/details/TextDetailRows.h"

#include "rules/Character.h"
#include "rules/Dice.h"
#include "rules/Monster.h"
#include "ui/TextField.h"
#include "util/NumberText.h"

#include <cmath>

namespace talemoot {
namespace {

template <typename T> std::string RangeMessage(T min, T max) {
    return "Must be " + NumberText::Format(min) + "-" + NumberText::Format(max);
}

} // namespace

TextFieldDetailRow::TextFieldDetailRow()
    : valueInputField{&AddChild<ui::TextField>("Input")} {
    SizeControl(*valueInputField);
    valueInputField->alignment = ui::Alignment::middleLeft;
    // Change is virtual, so an edit in a derived row reaches that row's override, as StatDetailRow
    // needs for its modifier.
    valueInputField->onTextEdited.Add([this](const std::string&) { Change(); });
    valueInputField->onSubmit.Add([this](const std::string&) { EndEdit(); });
    valueInputField->onFocusLost.Add([this] { EndEdit(); });
}

std::string TextFieldDetailRow::Value() const {
    return valueInputField->Text();
}

void TextFieldDetailRow::Set(std::string_view value) {
    DetailRow::Set(value);
    valueInputField->SetText(value);
    ShowEditors();
}

void TextFieldDetailRow::ShowEditors() {
    ShowEditor(*valueInputField);
}

std::optional<std::string> IntegerTextDetailRow::Validate(std::string_view input) const {
    const auto number = NumberText::ParseInt(input);
    if (!number) {
        return "Not a valid number";
    }
    // Both bounds are allowed: with the default range 0 and 1000000 pass, while -1 and 1000001 get
    // the range message.
    if (*number < min || *number > max) {
        return RangeMessage(min, max);
    }
    return std::nullopt;
}

StatDetailRow::StatDetailRow()
    : modifierText{&AddChild<ui::Label>("Modifier")} {
    SizeControl(*modifierText, 40);
}

void StatDetailRow::Set(std::string_view value) {
    IntegerTextDetailRow::Set(value);
    ShowModifier();
}

// The modifier follows each edit and does not wait for the entry to be checked, so it is worked
// out from whatever ValueInt makes of a half-typed score.
void StatDetailRow::Change() {
    IntegerTextDetailRow::Change();
    ShowModifier();
}

void StatDetailRow::ShowModifier() {
    modifierText->SetText(Dice::ModifierString(Character::ModifierFor(ValueInt()), true));
}

std::optional<std::string> FloatTextDetailRow::Validate(std::string_view input) const {
    const auto number = NumberText::ParseFloat(input);
    // "NaN" and the infinities read as numbers but no entry means them.
    if (!number || !std::isfinite(*number)) {
        return "Not a valid number";
    }
    // Infinities are turned away above, so they get the message for unreadable numbers and not the
    // one for the range.
    if (*number > max || *number < min) {
        return RangeMessage(min, max);
    }
    return std::nullopt;
}

// The rules for a speed text lie with Monster, and this row only turns a refusal into a message.
std::optional<std::string> SpeedStringRow::Validate(std::string_view input) const {
    if (!Monster::ValidateSpeedString(input)) {
        return std::string("Invalid Speed String");
    }
    return std::nullopt;
}

} // namespace talemoot
