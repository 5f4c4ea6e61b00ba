#include "ui/TextWrap.h"

#include "util/TextSplit.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace talemoot::ui {

namespace {

// Layout arithmetic may leave a width a rounding step short of the text it was made for.
constexpr float widthTolerance = 0.001f;

// Measures stretches of one text, each part in the style it is drawn in.
class StretchMeasure {
public:
    StretchMeasure(std::string_view measured, float size, const TextMetrics& textMetrics,
                   const std::vector<StyleSpan>& spans)
        : text(measured)
        , fontSize(size)
        , metrics(textMetrics)
        , styles(spans) {}

    // Where a piece of the text starts in it; the pieces split from it point into it.
    std::size_t OffsetOf(std::string_view piece) const {
        return static_cast<std::size_t>(piece.data() - text.data());
    }

    // The advance of the text's bytes from begin up to end drawn on one line.
    float Width(std::size_t begin, std::size_t end) const {
        auto next = std::upper_bound(styles.begin(), styles.end(), begin,
                                     [](std::size_t at, const StyleSpan& span) { return at < span.begin; });
        TextStyle style = next == styles.begin() ? TextStyle{} : std::prev(next)->style;
        float width = 0;
        for (std::size_t at = begin; at < end;) {
            const std::size_t stop = next == styles.end() ? end : std::min(end, next->begin);
            if (stop > at) {
                width += metrics.Width(text.substr(at, stop - at), fontSize, style);
                at = stop;
            }
            if (next != styles.end() && next->begin <= at) {
                style = next->style;
                ++next;
            }
        }
        return width;
    }

    bool Fits(std::size_t begin, std::size_t end, float width) const {
        return Width(begin, end) <= width + widthTolerance;
    }

    std::string_view text;

private:
    float fontSize;
    const TextMetrics& metrics;
    const std::vector<StyleSpan>& styles;
};

// The length, in bytes, of the longest start of a word too wide for the line that fits, cut
// between characters and never empty: a letter wider than the line still takes a line of its own.
std::size_t FittingStart(std::size_t begin, std::size_t end, float width, const StretchMeasure& measure) {
    const std::string_view word = measure.text.substr(begin, end - begin);
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i <= word.size(); ++i) {
        if (i == word.size() || (static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) {
            cuts.push_back(i);
        }
    }
    if (cuts.size() < 2) {
        return word.size();
    }
    // The starts up to cuts[fitting - 1] fit and the one up to cuts[over - 1] does not; the widths
    // grow with the cut, so halving finds the last that fits.
    std::size_t fitting = 0;
    std::size_t over = cuts.size();
    while (over - fitting > 1) {
        const std::size_t middle = (fitting + over) / 2;
        if (measure.Fits(begin, begin + cuts[middle - 1], width)) {
            fitting = middle;
        } else {
            over = middle;
        }
    }
    return cuts[std::max<std::size_t>(fitting, 1) - 1];
}

// A line is a stretch of the text: the words put on it keep the single spaces between them.
void WrapParagraph(std::string_view paragraph, float width, const StretchMeasure& measure,
                   std::vector<std::string>& lines) {
    const std::string_view text = measure.text;
    std::size_t lineBegin = measure.OffsetOf(paragraph);
    std::size_t lineEnd = lineBegin;
    bool lineStarted = false;
    for (std::string_view word : SplitAt(paragraph, ' ')) {
        const std::size_t wordBegin = measure.OffsetOf(word);
        const std::size_t wordEnd = wordBegin + word.size();
        if (!lineStarted || measure.Fits(lineBegin, wordEnd, width)) {
            lineBegin = lineStarted ? lineBegin : wordBegin;
            lineStarted = true;
        } else {
            lines.emplace_back(text.substr(lineBegin, lineEnd - lineBegin));
            lineBegin = wordBegin;
        }
        lineEnd = wordEnd;
        // A word wider than the whole line is cut between its characters, so it never runs past
        // the line's end.
        while (text.substr(lineBegin, lineEnd - lineBegin).find(' ') == std::string_view::npos &&
               !measure.Fits(lineBegin, lineEnd, width)) {
            const std::size_t cut = FittingStart(lineBegin, lineEnd, width, measure);
            if (cut >= lineEnd - lineBegin) {
                break;
            }
            lines.emplace_back(text.substr(lineBegin, cut));
            lineBegin += cut;
        }
    }
    lines.emplace_back(text.substr(lineBegin, lineEnd - lineBegin));
}

} // namespace

std::vector<StyleSpan> StyleSpansOf(const std::vector<TextRun>& runs) {
    std::vector<StyleSpan> spans;
    std::size_t offset = 0;
    for (const TextRun& run : runs) {
        const TextStyle style{run.bold, run.italic};
        if (style != (spans.empty() ? TextStyle{} : spans.back().style)) {
            spans.push_back({offset, style});
        }
        offset += run.text.size();
    }
    return spans;
}

float WidestLine(std::string_view text, float fontSize, const TextMetrics& metrics,
                 const std::vector<StyleSpan>& styles) {
    const StretchMeasure measure{text, fontSize, metrics, styles};
    float widest = 0;
    for (const std::string_view line : PiecesAt(text, '\n')) {
        const std::size_t begin = measure.OffsetOf(line);
        widest = std::max(widest, measure.Width(begin, begin + line.size()));
    }
    return widest;
}

std::vector<std::string> WrapLines(std::string_view text, float fontSize, std::optional<float> width,
                                   const TextMetrics& metrics, const std::vector<StyleSpan>& styles) {
    const StretchMeasure measure{text, fontSize, metrics, styles};
    std::vector<std::string> lines;
    for (const std::string_view paragraph : SplitAt(text, '\n')) {
        if (width) {
            WrapParagraph(paragraph, *width, measure, lines);
        } else {
            lines.emplace_back(paragraph);
        }
    }
    return lines;
}

} // namespace talemoot::ui
