#pragma once

#include <string_view>

namespace talemoot::ui {

// The face text is drawn in: bold and italic text is wider or narrower than the regular face.
struct TextStyle {
    bool bold = false;
    bool italic = false;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// How wide and high text is drawn. The app measures with the fonts the screen uses, so the
// rectangles computed here are the ones shown.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // The advance of the text drawn on one line in the style.
    virtual float Width(std::string_view text, float fontSize, TextStyle style = {}) const = 0;
    // The distance from one line's top to the next.
    virtual float LineHeight(float fontSize) const = 0;
};

} // namespace talemoot::ui
