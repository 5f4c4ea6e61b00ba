/*
 * Builds the shared controls and the frame of modal dialogs, so that sizes and colours are set in
 * one place. The functions keep no state: each adds to or configures the widget it is given and
 * returns references into that tree, which last no longer than the widgets themselves.
 */
#include "screens/common/Controls.h"

#include "engine/Color.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollView.h"

#include <utility>

namespace talemoot::Controls {

ui::Button& AddButton(ui::Widget& parent, std::string_view name, std::string_view label,
                      std::function<void()> onClick) {
    auto& button = parent.AddChild<ui::Button>(name);
    button.sizeHints.minHeight = height;
    button.GetLabel().SetText(label);
    button.GetLabel().fontSize = fontSize;
    button.GetLabel().alignment = ui::Alignment::middleCenter;
    // An empty std::function throws when called, so it is not registered.
    if (onClick) {
        button.onClick.Add(std::move(onClick));
    }
    return button;
}

ui::Widget& AddDot(ui::Button& button) {
    auto& dot = button.AddChild<ui::Image>("Dot");
    dot.color = engine::Color{0.85f, 0.2f, 0.2f, 1};
    // Both anchors sit in the top right corner; the offsets make a square of 10 units, 4 in from
    // the right and 4 down from the top.
    dot.placement = {{1, 0}, {1, 0}, {-14, 4}, {-4, 14}};
    dot.SetActive(false);
    return dot;
}

ui::Label& AddText(ui::Widget& parent, std::string_view name, float size) {
    auto& label = parent.AddChild<ui::Label>(name);
    label.fontSize = size;
    return label;
}

ui::VerticalLayoutGroup& Column(ui::Widget& widget, float spacing) {
    auto& column = widget.SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.spacing = spacing;
    column.childForceExpandWidth = true;
    return column;
}

ModalForm AddModalForm(ui::Widget& root) {
    root.blocksInput = true;
    auto& dim = root.AddChild<ui::Image>("Background");
    dim.color = engine::Color{0, 0, 0, 0.35f};
    auto& panel = root.AddChild<ui::Image>("Panel");
    panel.color = engine::Color{0.96f, 0.94f, 0.9f, 1};
    // Inset by 12 at the sides and 48 above and below, then capped in width: a root 390 wide
    // leaves exactly 366, and a wider one gets no more.
    panel.placement = {{0, 0}, {1, 1}, {12, 48}, {-12, -48}, dialogWidth};
    panel.SetLayoutGroup<ui::FooterLayoutGroup>();

    auto& content = panel.AddChild<ui::ScrollView>("Body").Content();
    auto& column = content.SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.padding = {12, 12, 12, 12};
    column.spacing = 10;
    column.childForceExpandWidth = true;

    // A sibling of the scroll view rather than part of its content, so the buttons do not scroll
    // away with the rows.
    auto& buttons = panel.AddChild("Buttons");
    auto& row = buttons.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.padding = {12, 8, 12, 12};
    row.spacing = 12;
    row.childForceExpandWidth = true;
    return {content, buttons};
}

} // namespace talemoot::Controls
