#include "ui/TextWrap.h"

#include "util/TextSplit.h"

namespace talemoot::ui {

namespace {

// Layout arithmetic may leave a width a rounding step short of the text it was made for.
constexpr float widthTolerance = 0.001f;

void WrapParagraph(std::string_view paragraph, float fontSize, float width, const TextMetrics& metrics,
                   std::vector<std::string>& lines) {
    std::string line;
    bool lineStarted = false;
    for (const std::string_view word : SplitAt(paragraph, ' ')) {
        std::string candidate = lineStarted ? line + " " + std::string(word) : std::string(word);
        if (!lineStarted || metrics.Width(candidate, fontSize) <= width + widthTolerance) {
            line = std::move(candidate);
            lineStarted = true;
        } else {
            lines.push_back(std::move(line));
            line = std::string(word);
        }
    }
    lines.push_back(std::move(line));
}

} // namespace

std::vector<std::string> WrapLines(std::string_view text, float fontSize, std::optional<float> width,
                                   const TextMetrics& metrics) {
    std::vector<std::string> lines;
    for (const std::string_view paragraph : SplitAt(text, '\n')) {
        if (width) {
            WrapParagraph(paragraph, fontSize, *width, metrics, lines);
        } else {
            lines.emplace_back(paragraph);
        }
    }
    return lines;
}

} // namespace talemoot::ui
