#include "render/QtTextMetrics.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <utility>

namespace talemoot::app {

QtTextMetrics::QtTextMetrics()
    : QtTextMetrics(QGuiApplication::font()) {}

QtTextMetrics::QtTextMetrics(QFont baseFont)
    : font{std::move(baseFont)} {}

QFont QtTextMetrics::FontFor(float fontSize, ui::TextStyle style) const {
    QFont sized = font;
    sized.setPixelSize(std::max(1, qRound(fontSize)));
    // A <b> or <i> run is drawn in the label's font made bold or italic, so it is measured in that.
    if (style.bold) {
        sized.setBold(true);
    }
    if (style.italic) {
        sized.setItalic(true);
    }
    return sized;
}

float QtTextMetrics::Width(std::string_view text, float fontSize, ui::TextStyle style) const {
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return static_cast<float>(QFontMetricsF(FontFor(fontSize, style)).horizontalAdvance(line));
}

float QtTextMetrics::LineHeight(float fontSize) const {
    return static_cast<float>(QFontMetricsF(FontFor(fontSize)).lineSpacing());
}

} // namespace talemoot::app
