/*
 * Sizes a label's text and splits it into lines, keeping the results so that repeated layout
 * passes need not measure again. Widths, heights and lines come out of one mutable record, which
 * is rebuilt when the drawn text, its styles, the font size, wrapping or the metrics differ.
 * OnLayout copies the lines for the final width, so the lines handed to others are those of the
 * last layout, not of the latest text.
 */
#include "ui/Label.h"

#include "ui/TextMetrics.h"

namespace talemoot::ui {

namespace {

// Without a canvas nothing is measured: every width and height is zero.
class NoMetrics : public TextMetrics {
public:
    float Width(std::string_view, float, TextStyle) const override { return 0; }
    float LineHeight(float) const override { return 0; }
};

const TextMetrics& MetricsOr(const TextMetrics* metrics) {
    static const NoMetrics noMetrics;
    return metrics != nullptr ? *metrics : noMetrics;
}

// Wrapping in more widths than this within one text is rare; older ones are measured again.
constexpr std::size_t keptWidths = 4;

} // namespace

void Label::SetText(std::string_view newText) {
    if (newText != text) {
        text = newText;
        MarkLayoutChanged();
    }
}

std::vector<TextRun> Label::Runs() const {
    if (richText) {
        return ParseRichText(DisplayText());
    }
    std::vector<TextRun> runs;
    // Empty plain text gives no runs at all rather than one empty run.
    if (std::string shown = DisplayText(); !shown.empty()) {
        runs.push_back({std::move(shown), false, false, std::nullopt});
    }
    return runs;
}

float Label::ContentWidth() const {
    Measured& measure = Measurements();
    if (!measure.widest) {
        // Once known, this width also lets LinesFor skip wrapping for any room at least as wide.
        measure.widest = WidestLine(measure.shown, fontSize, MetricsOr(measure.metrics), measure.styles);
    }
    return *measure.widest;
}

float Label::ContentHeight(float width) const {
    // Empty text has no lines, so its height is 0 and the line height is not measured. Three lines
    // at a line height of 16.8 give 50.4.
    const auto count = static_cast<float>(LinesFor(width).size());
    return count > 0 ? count * LineHeight() : 0.0f;
}

void Label::OnLayout() {
    const std::vector<std::string>& laidOut = LinesFor(GetRect().width);
    // A new width that breaks the text in the same places keeps the old lines and marks no redraw
    // here.
    if (laidOut != lines) {
        lines = laidOut;
        MarkDrawChanged();
    }
}

void Label::NoticeFieldChanges() {
    Widget::NoticeFieldChanges();
    // These fields can change the label's size or its lines, so they need a layout; colour and
    // alignment below leave both alone and need only a redraw.
    if (Changed(seenLayout, {fontSize, wrap, richText})) {
        MarkLayoutChanged();
    }
    if (Changed(seenLook, {color, alignment})) {
        MarkDrawChanged();
    }
}

Label::Measured& Label::Measurements() const {
    const std::vector<TextRun> runs = Runs();
    std::string shown = PlainText(runs);
    std::vector<StyleSpan> styles = StyleSpansOf(runs);
    const TextMetrics* metrics = Metrics();
    if (shown != measured.shown || styles != measured.styles || fontSize != measured.fontSize ||
        wrap != measured.wrap || metrics != measured.metrics) {
        // The whole record goes at once, since the widest line, the line height and the wrapped
        // lines were all computed from the old values.
        measured = {};
        measured.shown = std::move(shown);
        measured.styles = std::move(styles);
        measured.fontSize = fontSize;
        measured.wrap = wrap;
        measured.metrics = metrics;
        if (!measured.shown.empty()) {
            measured.unwrappedLines = WrapLines(measured.shown, fontSize, std::nullopt, MetricsOr(metrics));
        }
    }
    return measured;
}

// The result refers into the cached record: it holds until the record is rebuilt or lines for
// another width are added, so copy it to keep it longer.
const std::vector<std::string>& Label::LinesFor(std::optional<float> width) const {
    Measured& measure = Measurements();
    if (!wrap || !width || measure.shown.empty()) {
        return measure.unwrappedLines;
    }
    // Lines already known to fit stay as they are, measured no more.
    if (measure.widest && *measure.widest <= *width) {
        return measure.unwrappedLines;
    }
    for (const auto& [wrappedWidth, wrappedLines] : measure.wrapped) {
        if (wrappedWidth == *width) {
            return wrappedLines;
        }
    }
    // The entry added first goes, even if it was used most recently; a fifth width pushes out the
    // first.
    if (measure.wrapped.size() == keptWidths) {
        measure.wrapped.erase(measure.wrapped.begin());
    }
    measure.wrapped.emplace_back(
        *width, WrapLines(measure.shown, fontSize, width, MetricsOr(measure.metrics), measure.styles));
    return measure.wrapped.back().second;
}

float Label::LineHeight() const {
    Measured& measure = Measurements();
    if (!measure.lineHeight) {
        measure.lineHeight = MetricsOr(measure.metrics).LineHeight(fontSize);
    }
    return *measure.lineHeight;
}

} // namespace talemoot::ui
