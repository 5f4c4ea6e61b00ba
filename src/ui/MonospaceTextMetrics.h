#pragma once

#include "ui/TextMetrics.h"
#include "util/Utf16.h"

namespace talemoot::ui {

// Deterministic metrics for headless use: every UTF-16 unit advances half the font size in every
// style and a line is 1.2 font sizes high.
class MonospaceTextMetrics : public TextMetrics {
public:
    float Width(std::string_view text, float fontSize, TextStyle = {}) const override {
        return static_cast<float>(Utf16::Length(text)) * fontSize * 0.5f;
    }
    float LineHeight(float fontSize) const override { return fontSize * 1.2f; }
};

} // namespace talemoot::ui
