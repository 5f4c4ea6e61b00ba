#pragma once

#include "ui/Canvas.h"
#include "ui/Label.h"
#include "ui/MonospaceTextMetrics.h"
#include "ui/Widget.h"

#include <string>
#include <string_view>

namespace talemoot::testing {

// A phone-sized canvas (390 by 844 units) that measures text with the headless metrics.
struct PhoneCanvas {
    PhoneCanvas() { canvas.SetScreenSize(390, 844); }

    // Shown: the widget and every ancestor.
    bool Visible(std::string_view path) {
        const ui::Widget* widget = canvas.Find(path);
        return widget != nullptr && widget->IsActiveInHierarchy();
    }
    std::string LabelText(std::string_view path) {
        return dynamic_cast<ui::Label&>(*canvas.Find(path)).Text();
    }

    ui::MonospaceTextMetrics metrics;
    ui::Canvas canvas{metrics};
};

} // namespace talemoot::testing
