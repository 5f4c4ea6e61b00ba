#include "render/StyledText.h"

#include <QColor>
#include <cstddef>
#include <set>

namespace talemoot::app {

namespace {

// Where the lines after the first start in the runs' plain text: at a blank or "\n" the line was
// broken at, which is not drawn (replaced), or inside a word cut to fit (before).
struct LineBreaks {
    std::set<std::size_t> replaced;
    std::set<std::size_t> before;
};

LineBreaks BreaksOf(const std::string& text, const std::vector<std::string>& lines) {
    LineBreaks breaks;
    std::size_t offset = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        offset += lines[i].size();
        if (offset < text.size() && (text[offset] == ' ' || text[offset] == '\n')) {
            breaks.replaced.insert(offset);
            ++offset;
        } else {
            breaks.before.insert(offset);
        }
    }
    return breaks;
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
    std::string plain;
    for (const ui::TextRun& run : runs) {
        plain += run.text;
    }
    const LineBreaks breaks = BreaksOf(plain, lines);
    std::string out;
    std::size_t offset = 0;
    bool afterSpace = true;
    for (const ui::TextRun& run : runs) {
        out += OpeningTags(run);
        for (const char c : run.text) {
            if (c == '\n' || breaks.replaced.contains(offset)) {
                out += "<br>";
                afterSpace = true;
            } else {
                if (breaks.before.contains(offset)) {
                    out += "<br>";
                    afterSpace = true;
                }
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
