#pragma once

#include "engine/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::ui {

// A piece of text drawn in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<engine::Color> color;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits markup into styled runs. Only <b>, <i> and <color=#RRGGBB> with their closing tags are
// markup, and <lt> stands for a "<" that starts no tag; a closing tag with nothing open and every
// other tag stay in the text as written.
std::vector<TextRun> ParseRichText(std::string_view markup);

// Outside text (a name, a typed message) as markup that shows it exactly as written: a typed "<b>"
// stays "<b>" on screen. Every screen that puts outside text into rich text passes it through here;
// model code, which sees no ui, has the same in util's LiteralMarkup.
std::string LiteralText(std::string_view text);

// The text of the runs without their styles.
std::string PlainText(const std::vector<TextRun>& runs);

} // namespace talemoot::ui
