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

QFont QtTextMetrics::FontFor(float fontSize) const {
    QFont sized = font;
    sized.setPixelSize(std::max(1, qRound(fontSize)));
    return sized;
}

float QtTextMetrics::Width(std::string_view text, float fontSize) const {
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return static_cast<float>(QFontMetricsF(FontFor(fontSize)).horizontalAdvance(line));
}

float QtTextMetrics::LineHeight(float fontSize) const {
    return static_cast<float>(QFontMetricsF(FontFor(fontSize)).lineSpacing());
}

} // namespace talemoot::app
