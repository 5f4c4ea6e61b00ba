#pragma once

#include "ui/Widget.h"

#include <string>
#include <string_view>

namespace talemoot::ui {

// A text input field: what the user typed, or what the screen put there.
class TextField : public Widget {
public:
    const std::string& Text() const { return text; }
    void SetText(std::string_view newText) { text = newText; }

private:
    std::string text;
};

} // namespace talemoot::ui
