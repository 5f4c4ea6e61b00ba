/*
 * Turns markup into runs of evenly styled text in one pass. Plain characters gather until a style
 * tag comes; the gathered text is then closed as a run in the style that held so far, which is why
 * each flush comes before the style changes. Bold and italic are counted and colours are stacked,
 * so tags may be nested and need not close in the order they opened.
 */
#include "ui/RichText.h"

#include "util/MarkupText.h"

#include <optional>

namespace talemoot::ui {

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// "#RRGGBB" as a colour, or nothing.
std::optional<engine::Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    float components[3]{};
    // The digit pairs start at positions 1, 3 and 5: "#FF8000" gives 1, 128/255 and 0.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto high = HexDigit(text[1 + 2 * i]);
        const auto low = HexDigit(text[2 + 2 * i]);
        if (!high || !low) {
            return std::nullopt;
        }
        components[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return engine::Color{components[0], components[1], components[2], 1};
}

class RichTextParser {
public:
    std::vector<TextRun> Parse(std::string_view markup) {
        std::size_t pos = 0;
        while (pos < markup.size()) {
            // A "<" that starts no tag is kept as one character and the search goes on right after
            // it. In "a < <b>x" the first try reads "< <b>" and fails, yet the "<b>" inside is
            // still found.
            const std::size_t tagLength = markup[pos] == '<' ? TryTag(markup.substr(pos)) : 0;
            if (tagLength > 0) {
                pos += tagLength;
            } else {
                current.push_back(markup[pos]);
                ++pos;
            }
        }
        Flush();
        // The runs are moved out and open styles are not reset, so a parser serves for one text.
        return std::move(runs);
    }

private:
    // Applies the tag at the start of the text; gives its length, or 0 when it is not markup.
    std::size_t TryTag(std::string_view text) {
        const std::size_t end = text.find('>');
        if (end == std::string_view::npos) {
            return 0;
        }
        const std::string_view tag = text.substr(0, end + 1);
        if (tag == "<lt>") {
            // No flush, as the style stays the same: the character joins the run around it.
            current.push_back('<');
        } else if (tag == "<b>" || tag == "<i>") {
            Flush();
            // Counting keeps the "y" of "<b><b>x</b>y</b>" bold.
            ++(tag == "<b>" ? boldDepth : italicDepth);
        } else if ((tag == "</b>" && boldDepth > 0) || (tag == "</i>" && italicDepth > 0)) {
            Flush();
            --(tag == "</b>" ? boldDepth : italicDepth);
        } else if (tag == "</color>" && !colors.empty()) {
            Flush();
            colors.pop_back();
        } else if (tag.starts_with("<color=")) {
            // Cuts off the seven characters of "<color=" and the final ">". A colour that cannot
            // be read returns before the flush, so nothing has changed and the tag stays as text.
            const auto color = ParseHexColor(tag.substr(7, tag.size() - 8));
            if (!color) {
                return 0;
            }
            Flush();
            colors.push_back(*color);
        } else {
            return 0;
        }
        return tag.size();
    }

    void Flush() {
        // Tags next to each other, or at either end of the text, would otherwise leave empty runs.
        if (current.empty()) {
            return;
        }
        TextRun run{std::move(current), boldDepth > 0, italicDepth > 0, std::nullopt};
        if (!colors.empty()) {
            // The innermost open colour wins; closing it brings back the one around it.
            run.color = colors.back();
        }
        runs.push_back(std::move(run));
        // A moved-from string has no certain content, so it is emptied before the next run
        // gathers.
        current.clear();
    }

    std::vector<TextRun> runs;
    std::string current;
    int boldDepth{0};
    int italicDepth{0};
    std::vector<engine::Color> colors;
};

} // namespace

std::vector<TextRun> ParseRichText(std::string_view markup) {
    return RichTextParser{}.Parse(markup);
}

std::string LiteralText(std::string_view text) {
    return LiteralMarkup(text);
}

std::string PlainText(const std::vector<TextRun>& runs) {
    std::string text;
    for (const TextRun& run : runs) {
        text += run.text;
    }
    return text;
}

} // namespace talemoot::ui
