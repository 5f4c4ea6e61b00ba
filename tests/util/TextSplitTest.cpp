/*
 * Pins a splitter that cuts at a single character and keeps empty pieces, so n separators give n +
 * 1 pieces. The pieces are views into the input, which must outlive them.
 */
#include "util/TextSplit.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace talemoot {
namespace {

struct SplitCase {
    std::string_view text;
    std::vector<std::string_view> pieces;
    const char* what;
};

TEST(TextSplitTest, EveryPieceIsKeptEmptyOnesIncluded) {
    const SplitCase cases[] = {
        {"", {""}, "the empty text is one empty piece"},
        {"a", {"a"}, "no separator"},
        {"a,b", {"a", "b"}, "two pieces"},
        {"a,,b", {"a", "", "b"}, "an empty piece between"},
        {"a,", {"a", ""}, "a trailing separator ends with an empty piece"},
        {",a", {"", "a"}, "a leading separator starts with one"},
        {",", {"", ""}, "a lone separator"},
        {",,", {"", "", ""}, "separators only"},
        {"a;b,c", {"a;b", "c"}, "other characters are text"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitAt(c.text, ','), c.pieces) << c.what;
    }
}

TEST(TextSplitTest, PiecesPointIntoTheText) {
    // The literal lasts for the whole program, so the views taken from it stay valid.
    const std::string_view text = "one\ntwo\n";
    const auto pieces = SplitAt(text, '\n');
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].data(), text.data());
    EXPECT_EQ(pieces[1].data(), text.data() + 4);
    // The empty last piece still points into the text, at its end, rather than at null.
    EXPECT_EQ(pieces[2].data(), text.data() + text.size());
}

} // namespace
} // namespace talemoot
