/*
 * Follows one SquareChanges log through notes, overflow and a reset, checking which squares a
 * taker is given for the revision it last saw, and when it is given no answer.
 */
#include "board/SquareChanges.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace talemoot {
namespace {

using engine::Vector2Int;
using Squares = std::optional<std::vector<Vector2Int>>;

TEST(SquareChangesTest, ATakerIsToldTheSquaresSinceItsRevisionWhileTheyAreKept) {
    SquareChanges changes(10);
    changes.kept = 4;
    changes.Note(11, {3, 1});
    changes.Note(12, {1, 2});
    changes.Note(13, {3, 1});
    EXPECT_EQ(changes.Since(10, 13), (Squares{{{1, 2}, {3, 1}}})) << "each once, by x then y";
    EXPECT_EQ(changes.Since(12, 13), (Squares{{{3, 1}}}));
    // An empty list and no answer differ: a taker already at revision 13 has nothing to do, while
    // nullopt says the log cannot tell what changed.
    EXPECT_EQ(changes.Since(13, 13), Squares{std::vector<Vector2Int>{}});
    EXPECT_EQ(changes.Since(9, 13), std::nullopt) << "from before the grid was taken whole";

    // Many more changes than are kept: a taker that keeps up is still told, one far behind not.
    for (std::uint64_t revision = 14; revision < 40; ++revision) {
        changes.Note(revision, {static_cast<int32_t>(revision), 0});
        EXPECT_EQ(changes.Since(revision - 1, revision), (Squares{{{static_cast<int32_t>(revision), 0}}}))
            << revision;
    }
    EXPECT_EQ(changes.Since(20, 39), std::nullopt);

    changes.Reset(40);
    // Resetting at 40 makes that the earliest revision answered for, so 39 gets nothing and 40 an
    // empty list.
    EXPECT_EQ(changes.Since(39, 40), std::nullopt);
    EXPECT_EQ(changes.Since(40, 40), Squares{std::vector<Vector2Int>{}});
    changes.kept = 0;
    changes.Note(41, {0, 0});
    EXPECT_EQ(changes.Since(40, 41), std::nullopt) << "none kept";
}

} // namespace
} // namespace talemoot
