#pragma once

#include "ui/TextMetrics.h"

#include <QFont>
#include <string>
#include <unordered_map>

namespace talemoot::app {

// Measures text with the font the renderer draws it in: the given family (the application's font
// by default) at a pixel size of the widget's font size, bold or italic as the text's style is.
class QtTextMetrics : public ui::TextMetrics {
public:
    QtTextMetrics();
    explicit QtTextMetrics(QFont baseFont);

    float Width(std::string_view text, float fontSize, ui::TextStyle style = {}) const override;
    float LineHeight(float fontSize) const override;

    const QFont& BaseFont() const { return font; }
    // The font text of a font size and style is measured in, and so must be drawn in.
    QFont FontFor(float fontSize, ui::TextStyle style = {}) const;

private:
    QFont font;
    // Widths measured before, by text, pixel size and style: a layout measures the same stretches
    // of its labels each time it runs, and Qt's measure costs far more than a look-up. Dropped
    // whole once it holds many. Measured on the thread that lays the widgets out.
    mutable std::unordered_map<std::string, float> widths;
};

} // namespace talemoot::app
