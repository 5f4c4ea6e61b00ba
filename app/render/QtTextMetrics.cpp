#include "render/QtTextMetrics.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <utility>

namespace talemoot::app {
namespace {

// Far more stretches than the labels on screen measure; past it every kept width goes.
constexpr std::size_t keptWidths = 16384;

int PixelSize(float fontSize) {
    return std::max(1, qRound(fontSize));
}

} // namespace

QtTextMetrics::QtTextMetrics()
    : QtTextMetrics(QGuiApplication::font()) {}

QtTextMetrics::QtTextMetrics(QFont baseFont)
    : font{std::move(baseFont)} {}

QFont QtTextMetrics::FontFor(float fontSize, ui::TextStyle style) const {
    QFont sized = font;
    sized.setPixelSize(PixelSize(fontSize));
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
    // The text, then a fixed tail of its style and pixel size: no two measures share a key.
    const int pixels = PixelSize(fontSize);
    std::string key;
    key.reserve(text.size() + 1 + sizeof pixels);
    key.append(text);
    key.push_back(static_cast<char>((style.bold ? 1 : 0) | (style.italic ? 2 : 0)));
    key.append(reinterpret_cast<const char*>(&pixels), sizeof pixels);
    if (const auto found = widths.find(key); found != widths.end()) {
        return found->second;
    }
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const auto width = static_cast<float>(QFontMetricsF(FontFor(fontSize, style)).horizontalAdvance(line));
    if (widths.size() >= keptWidths) {
        widths.clear();
    }
    widths.emplace(std::move(key), width);
    return width;
}

float QtTextMetrics::LineHeight(float fontSize) const {
    return static_cast<float>(QFontMetricsF(FontFor(fontSize)).lineSpacing());
}

} // namespace talemoot::app
