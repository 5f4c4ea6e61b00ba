#pragma once

#include <functional>
#include <string_view>

namespace talemoot {

namespace ui {
class Button;
class Label;
class VerticalLayoutGroup;
class Widget;
} // namespace ui

// The look every screen gives its controls.
namespace Controls {

// At least a finger high.
inline constexpr float height = 44;
// The size of body text, button labels and fields.
inline constexpr float fontSize = 16;
// What a screen's controls keep free at its sides.
inline constexpr float margin = 16;
// The widest a dialog's panel grows: a phone's width less its edges, so that lines stay short enough
// to read on a tablet.
inline constexpr float dialogWidth = 366;

// A button under parent with its label centred in the body size; onClick, when given, runs on a tap.
ui::Button& AddButton(ui::Widget& parent, std::string_view name, std::string_view label = {},
                      std::function<void()> onClick = {});

// The red dot in the button's top right corner that marks something unseen; hidden at first.
ui::Widget& AddDot(ui::Button& button);

// A label under parent in that size.
ui::Label& AddText(ui::Widget& parent, std::string_view name, float size = fontSize);

// Stacks the widget's children from the top down, each as wide as the widget.
ui::VerticalLayoutGroup& Column(ui::Widget& widget, float spacing = 0);

// A modal form over the whole of root: a dimmed background, then "Panel" with the scrolled
// "Body" (its rows go under content, a column) and the "Buttons" row along the panel's bottom.
struct ModalForm {
    ui::Widget& content;
    ui::Widget& buttons;
};
ModalForm AddModalForm(ui::Widget& root);

} // namespace Controls
} // namespace talemoot
