#pragma once

#include "ui/RichText.h"

#include <QString>
#include <string>
#include <vector>

namespace talemoot::app {

// A rich label's runs as Qt's StyledText: bold, italic and colour become tags, every run's own text
// is escaped (a user's "<img src=x>" stays text), and the line breaks the layout chose become <br>.
// The lines are the label's Lines(): the runs' plain text, broken at a "\n" or a space.
QString StyledTextFor(const std::vector<ui::TextRun>& runs, const std::vector<std::string>& lines);

} // namespace talemoot::app
