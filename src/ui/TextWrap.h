#pragma once

#include "ui/RichText.h"
#include "ui/TextMetrics.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::ui {

// Where a style starts in a text, in bytes; it holds up to the next one's start. Text before the
// first, and all of a text with none, is in the regular style.
struct StyleSpan {
    std::size_t begin = 0;
    TextStyle style;

    friend bool operator==(const StyleSpan&, const StyleSpan&) = default;
};

// The styles of the runs' plain text. Runs apart only in colour are measured alike, so they share
// a span.
std::vector<StyleSpan> StyleSpansOf(const std::vector<TextRun>& runs);

// The width of the widest of the text's lines broken at each "\n", every stretch measured in its
// own style.
float WidestLine(std::string_view text, float fontSize, const TextMetrics& metrics,
                 const std::vector<StyleSpan>& styles = {});

// The lines text is drawn in: broken at each "\n" and, when a width is given, between words so
// that each line, measured in its styles, fits. A single word wider than the width is cut between
// its characters; a line that starts so follows the one before without a blank between them.
std::vector<std::string> WrapLines(std::string_view text, float fontSize, std::optional<float> width,
                                   const TextMetrics& metrics, const std::vector<StyleSpan>& styles = {});

} // namespace talemoot::ui
