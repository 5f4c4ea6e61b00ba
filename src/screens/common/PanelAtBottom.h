#pragma once

#include "engine/Color.h"
#include "ui/Geometry.h"

#include <string_view>

namespace talemoot {

namespace ui {
class Image;
class Widget;
} // namespace ui

// Makes host stack its children on its bottom edge at full width and adds a panel there, whose own
// children stack from its top at full width inside padding. The panel grows upwards with them.
ui::Image& AddPanelAtBottom(ui::Widget& host, std::string_view name, const engine::Color& color,
                            const ui::Insets& padding);

} // namespace talemoot
