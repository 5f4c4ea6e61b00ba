#pragma once

#include "sheets/details/DetailRow.h"

namespace talemoot {

namespace ui {
class TextField;
} // namespace ui

// A row edited as one line of text ("Input"): an edit marks the panel changed, the end of the
// edit (return or leaving the field) checks it.
class TextFieldDetailRow : public DetailRow {
public:
    TextFieldDetailRow();
    std::string Value() const override;
    void Set(std::string_view value) override;

    ui::TextField* valueInputField;

protected:
    void ShowEditors() override;
};

class IntegerTextDetailRow : public TextFieldDetailRow {
public:
    std::optional<std::string> Validate(std::string_view input) const override;

    int32_t min = 0;
    int32_t max = 1000000;
};

// An ability score with its modifier beside it ("Modifier").
class StatDetailRow : public IntegerTextDetailRow {
public:
    StatDetailRow();
    void Set(std::string_view value) override;
    void Change() override;

    ui::Label* modifierText;

private:
    void ShowModifier();
};

class FloatTextDetailRow : public TextFieldDetailRow {
public:
    std::optional<std::string> Validate(std::string_view input) const override;

    float min = 0;
    float max = 1000000;
};

class SpeedStringRow : public TextFieldDetailRow {
public:
    std::optional<std::string> Validate(std::string_view input) const override;
};

} // namespace talemoot
