#pragma once

#include "ui/Label.h"
#include "ui/LayoutGroup.h"

#include <string>
#include <string_view>

namespace talemoot::editor_widgets {

// A label of the map screens; rich text, so names must be passed through ui::LiteralText.
inline ui::Label& AddLabel(ui::Widget& parent, std::string_view name) {
    auto& label = parent.AddChild<ui::Label>(name);
    label.fontSize = 14;
    label.richText = true;
    return label;
}

// A row of the map screens: the caption in bold, then the value label it gives (a label as above).
inline ui::Label& AddValueRow(ui::Widget& parent, std::string_view name, std::string_view caption) {
    auto& row = parent.AddChild(name);
    auto& layout = row.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.spacing = 6;
    layout.childAlignment = ui::Alignment::middleLeft;
    auto& captionText = AddLabel(row, "Caption");
    captionText.SetText("<b>" + std::string(caption) + "</b>");
    captionText.fontSize = 16;
    auto& value = AddLabel(row, "Value");
    value.fontSize = 16;
    return value;
}

} // namespace talemoot::editor_widgets
