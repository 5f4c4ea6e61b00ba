/*
 * Copies the text byte by byte in one pass, so an inserted "<lt>" is never escaped again.
 */
#include "util/MarkupText.h"

namespace talemoot {

std::string LiteralMarkup(std::string_view text) {
    std::string literal;
    literal.reserve(text.size());
    for (const char c : text) {
        if (c == '<') {
            literal += "<lt>";
        } else {
            literal.push_back(c);
        }
    }
    return literal;
}

} // namespace talemoot
