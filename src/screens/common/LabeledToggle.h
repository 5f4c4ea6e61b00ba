#pragma once

#include <string_view>

namespace talemoot {

namespace ui {
class Label;
class Toggle;
class Widget;
} // namespace ui

// A toggle with its label in a row under parent ("<name>/Toggle", "<name>/Label/Text"); a tap on the
// label flips the toggle as a tap on the box does.
class LabeledToggle {
public:
    LabeledToggle(ui::Widget& parent, std::string_view name, std::string_view text);

    // Flips the toggle, raising its change event; nothing while it is not interactable.
    void ToggleToggle();

    ui::Widget& row;
    ui::Toggle& toggle;
    ui::Label& label;
};

} // namespace talemoot
