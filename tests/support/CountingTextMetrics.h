#pragma once

#include "ui/MonospaceTextMetrics.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::testing {

// The headless metrics, keeping what they were asked: the texts whose width was measured, and how
// many line heights.
class CountingTextMetrics : public ui::MonospaceTextMetrics {
public:
    float Width(std::string_view text, float fontSize, ui::TextStyle style = {}) const override {
        widths.emplace_back(text);
        return MonospaceTextMetrics::Width(text, fontSize, style);
    }
    float LineHeight(float fontSize) const override {
        ++lineHeights;
        return MonospaceTextMetrics::LineHeight(fontSize);
    }

    std::size_t Measurements() const { return widths.size() + lineHeights; }
    void Forget() const {
        widths.clear();
        lineHeights = 0;
    }

    mutable std::vector<std::string> widths;
    mutable std::size_t lineHeights = 0;
};

} // namespace talemoot::testing
