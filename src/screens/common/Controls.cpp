#include "screens/common/Controls.h"

#include "ui/Button.h"

#include <utility>

namespace talemoot::Controls {

ui::Button& AddButton(ui::Widget& parent, std::string_view name, std::string_view label,
                      std::function<void()> onClick) {
    auto& button = parent.AddChild<ui::Button>(name);
    button.sizeHints.minHeight = height;
    button.GetLabel().SetText(label);
    button.GetLabel().fontSize = fontSize;
    button.GetLabel().alignment = ui::Alignment::middleCenter;
    if (onClick) {
        button.onClick.Add(std::move(onClick));
    }
    return button;
}

} // namespace talemoot::Controls
