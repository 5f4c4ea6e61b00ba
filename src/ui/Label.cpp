#include "ui/Label.h"

#include "ui/TextMetrics.h"
#include "ui/TextWrap.h"

#include <algorithm>

namespace talemoot::ui {

namespace {
// Without a canvas nothing is measured: every width and height is zero.
class NoMetrics : public TextMetrics {
public:
    float Width(std::string_view, float) const override { return 0; }
    float LineHeight(float) const override { return 0; }
};
} // namespace

std::vector<TextRun> Label::Runs() const {
    if (richText) {
        return ParseRichText(DisplayText());
    }
    std::vector<TextRun> runs;
    if (std::string shown = DisplayText(); !shown.empty()) {
        runs.push_back({std::move(shown), false, false, std::nullopt});
    }
    return runs;
}

float Label::ContentWidth() const {
    const TextMetrics* metrics = Metrics();
    float widest = 0;
    for (const std::string& line : LinesFor(std::nullopt)) {
        widest = std::max(widest, metrics != nullptr ? metrics->Width(line, fontSize) : 0.0f);
    }
    return widest;
}

float Label::ContentHeight(float width) const {
    const TextMetrics* metrics = Metrics();
    const auto count = static_cast<float>(LinesFor(width).size());
    return metrics != nullptr ? count * metrics->LineHeight(fontSize) : 0.0f;
}

void Label::OnLayout() {
    lines = LinesFor(GetRect().width);
}

std::vector<std::string> Label::LinesFor(std::optional<float> width) const {
    const std::string shown = PlainText(Runs());
    if (shown.empty()) {
        return {};
    }
    static const NoMetrics noMetrics;
    const TextMetrics* metrics = Metrics();
    return WrapLines(shown, fontSize, wrap ? width : std::nullopt, metrics != nullptr ? *metrics : noMetrics);
}

} // namespace talemoot::ui
