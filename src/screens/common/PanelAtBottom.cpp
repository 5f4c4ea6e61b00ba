/*
 * Nests two vertical groups: the host's packs its children against the lower edge, the panel's
 * stacks the content.
 */
#include "screens/common/PanelAtBottom.h"

#include "ui/Image.h"
#include "ui/LayoutGroup.h"
#include "ui/Widget.h"

namespace talemoot {

// Returns the panel, not host: content goes into it, while further children of host stack beside
// it.
ui::Image& AddPanelAtBottom(ui::Widget& host, std::string_view name, const engine::Color& color,
                            const ui::Insets& padding) {
    auto& column = host.SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.childAlignment = ui::Alignment::lowerCenter;
    column.childForceExpandWidth = true;

    auto& panel = host.AddChild<ui::Image>(name);
    panel.color = color;
    auto& stack = panel.SetLayoutGroup<ui::VerticalLayoutGroup>();
    stack.padding = padding;
    stack.childForceExpandWidth = true;
    return panel;
}

} // namespace talemoot
