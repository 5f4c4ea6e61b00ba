#pragma once

#include "ui/Label.h"

#include <string_view>

namespace talemoot::editor_widgets {

// A label of the map screens; rich text, so names must be passed through ui::LiteralText.
inline ui::Label& AddLabel(ui::Widget& parent, std::string_view name) {
    auto& label = parent.AddChild<ui::Label>(name);
    label.fontSize = 14;
    label.richText = true;
    return label;
}

} // namespace talemoot::editor_widgets
