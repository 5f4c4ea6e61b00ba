#include "ui/TextWrap.h"

#include "util/TextSplit.h"

#include <algorithm>
#include <cstddef>

namespace talemoot::ui {

namespace {

// Layout arithmetic may leave a width a rounding step short of the text it was made for.
constexpr float widthTolerance = 0.001f;

bool Fits(std::string_view text, float fontSize, float width, const TextMetrics& metrics) {
    return metrics.Width(text, fontSize) <= width + widthTolerance;
}

// The length, in bytes, of the longest start of a word too wide for the line that fits, cut
// between characters and never empty: a letter wider than the line still takes a line of its own.
std::size_t FittingStart(std::string_view word, float fontSize, float width, const TextMetrics& metrics) {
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
        if (Fits(word.substr(0, cuts[middle - 1]), fontSize, width, metrics)) {
            fitting = middle;
        } else {
            over = middle;
        }
    }
    return cuts[std::max<std::size_t>(fitting, 1) - 1];
}

void WrapParagraph(std::string_view paragraph, float fontSize, float width, const TextMetrics& metrics,
                   std::vector<std::string>& lines) {
    std::string line;
    bool lineStarted = false;
    for (std::string_view word : SplitAt(paragraph, ' ')) {
        std::string candidate = lineStarted ? line + " " + std::string(word) : std::string(word);
        if (!lineStarted || Fits(candidate, fontSize, width, metrics)) {
            line = std::move(candidate);
            lineStarted = true;
        } else {
            lines.push_back(std::move(line));
            line = std::string(word);
        }
        // A word wider than the whole line is cut between its characters, so it never runs past
        // the line's end.
        while (line.find(' ') == std::string::npos && !Fits(line, fontSize, width, metrics)) {
            const std::size_t cut = FittingStart(line, fontSize, width, metrics);
            if (cut >= line.size()) {
                break;
            }
            lines.push_back(line.substr(0, cut));
            line.erase(0, cut);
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
