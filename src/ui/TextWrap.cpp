#include "ui/TextWrap.h"

namespace talemoot::ui {

namespace {

// Layout arithmetic may leave a width a rounding step short of the text it was made for.
constexpr float widthTolerance = 0.001f;

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

void WrapParagraph(std::string_view paragraph, float fontSize, float width, const TextMetrics& metrics,
                   std::vector<std::string>& lines) {
    std::string line;
    bool lineStarted = false;
    for (const std::string_view word : Split(paragraph, ' ')) {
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
    for (const std::string_view paragraph : Split(text, '\n')) {
        if (width) {
            WrapParagraph(paragraph, fontSize, *width, metrics, lines);
        } else {
            lines.emplace_back(paragraph);
        }
    }
    return lines;
}

} // namespace talemoot::ui
