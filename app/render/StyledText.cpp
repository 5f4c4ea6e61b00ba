#include "render/StyledText.h"

#include <QColor>
#include <cstddef>
#include <set>

namespace talemoot::app {

namespace {

// Where, in the runs' plain text, each line after the first starts.
std::set<std::size_t> LineStarts(const std::vector<std::string>& lines) {
    std::set<std::size_t> starts;
    std::size_t offset = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // The space or "\n" the line was broken at is not drawn.
        offset += lines[i].size() + 1;
        starts.insert(offset);
    }
    return starts;
}

// StyledText folds a run of white space into one, so every space after the first of a run, and one
// that opens a line, is written as a non-breaking space.
void AppendEscaped(std::string& out, char c, bool afterSpace) {
    switch (c) {
    case '&':
        out += "&amp;";
        break;
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '"':
        out += "&quot;";
        break;
    case ' ':
        out += afterSpace ? "&nbsp;" : " ";
        break;
    default:
        out += c;
    }
}

std::string OpeningTags(const ui::TextRun& run) {
    std::string tags;
    if (run.color) {
        const QColor color = QColor::fromRgbF(run.color->r, run.color->g, run.color->b);
        tags += "<font color=\"" + color.name().toStdString() + "\">";
    }
    tags += run.bold ? "<b>" : "";
    tags += run.italic ? "<i>" : "";
    return tags;
}

std::string ClosingTags(const ui::TextRun& run) {
    std::string tags;
    tags += run.italic ? "</i>" : "";
    tags += run.bold ? "</b>" : "";
    tags += run.color ? "</font>" : "";
    return tags;
}

} // namespace

QString StyledTextFor(const std::vector<ui::TextRun>& runs, const std::vector<std::string>& lines) {
    const std::set<std::size_t> lineStarts = LineStarts(lines);
    std::string out;
    std::size_t offset = 0;
    bool afterSpace = true;
    for (const ui::TextRun& run : runs) {
        out += OpeningTags(run);
        for (const char c : run.text) {
            if (c == '\n' || lineStarts.contains(offset + 1)) {
                out += "<br>";
                afterSpace = true;
            } else {
                AppendEscaped(out, c, afterSpace);
                afterSpace = c == ' ';
            }
            ++offset;
        }
        out += ClosingTags(run);
    }
    return QString::fromStdString(out);
}

} // namespace talemoot::app
