/*
 * Collects the pieces of a PiecesAt walk into a list of views into the caller's text.
 */
#include "util/TextSplit.h"

namespace talemoot {

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (const std::string_view piece : PiecesAt(text, separator)) {
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace talemoot
