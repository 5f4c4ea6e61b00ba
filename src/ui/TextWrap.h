#pragma once

#include "ui/TextMetrics.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::ui {

// The lines text is drawn in: broken at each "\n" and, when a width is given, between words so
// that each line fits. A single word wider than the width is cut between its characters; a line
// that starts so follows the one before without a blank between them.
std::vector<std::string> WrapLines(std::string_view text, float fontSize, std::optional<float> width,
                                   const TextMetrics& metrics);

} // namespace talemoot::ui
