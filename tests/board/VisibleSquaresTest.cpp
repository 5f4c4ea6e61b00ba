#include "board/VisibleSquares.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace talemoot {
namespace {

using engine::RectInt;

// A row of five squares at (0, 0) to (4, 0); the middle one holds nothing.
class VisibleSquaresTest : public ::testing::Test {
protected:
    void Start(bool obscured = true) { table.Assign(bounds, flags, LightLevel::darkness, obscured); }
    // Each square's level, -1 where it has no entry.
    std::vector<int> Levels() const {
        std::vector<int> levels;
        for (int32_t x = 0; x < 5; ++x) {
            const SquareVisiblity* entry = table.Find({x, 0});
            levels.push_back(entry ? static_cast<int>(entry->lightLevel) : -1);
        }
        return levels;
    }
    std::vector<bool> Obscured() const {
        std::vector<bool> obscured;
        for (int32_t x = 0; x < 5; ++x) {
            const SquareVisiblity* entry = table.Find({x, 0});
            obscured.push_back(entry == nullptr || entry->obscured);
        }
        return obscured;
    }
    std::vector<std::uint32_t> Visible() const {
        std::vector<std::uint32_t> visible;
        table.VisibleIndices(visible);
        std::ranges::sort(visible);
        return visible;
    }

    const RectInt bounds{0, 0, 5, 1};
    const std::vector<std::uint8_t> flags{1, 1, 0, 1, 3};
    VisibleSquares table;
};

// Each refresh over the same squares starts from them unlit and hidden, whatever lights and
// reveals the last one had, and gets the lights it asks for.
TEST_F(VisibleSquaresTest, EachAssignOverTheSameSquaresStartsAfresh) {
    const RectInt left{0, 0, 1, 1};
    const RectInt right{4, 0, 1, 1};
    Start();
    table.RaiseInRange(left, 1, LightLevel::bright);
    EXPECT_EQ(Levels(), (std::vector<int>{2, 2, -1, 0, 0}));
    table.RevealAt(1);
    table.RevealAt(3);
    EXPECT_EQ(Visible(), (std::vector<std::uint32_t>{1}));

    for (int again = 0; again < 2; ++again) {
        Start();
        EXPECT_EQ(Levels(), (std::vector<int>{0, 0, -1, 0, 0}));
        EXPECT_EQ(Obscured(), (std::vector<bool>(5, true)));
        EXPECT_TRUE(Visible().empty());
        table.RaiseInRange(left, 1, LightLevel::bright);
        EXPECT_EQ(Levels(), (std::vector<int>{2, 2, -1, 0, 0})) << again;
    }

    Start();
    table.RaiseInRange(right, 1, LightLevel::dim);
    table.BrightenInRange(right, 0);
    EXPECT_EQ(Levels(), (std::vector<int>{0, 0, -1, 1, 2}));
    // A light after a reveal is applied as well, and the next start has neither.
    table.RevealAt(0);
    table.RaiseInRange(left, 0, LightLevel::dim);
    EXPECT_EQ(Levels(), (std::vector<int>{1, 0, -1, 1, 2}));
    EXPECT_EQ(Visible(), (std::vector<std::uint32_t>{0}));
    Start();
    table.RaiseInRange(right, 1, LightLevel::dim);
    table.BrightenInRange(right, 0);
    table.RaiseInRange(left, 0, LightLevel::dim);
    EXPECT_EQ(Levels(), (std::vector<int>{1, 0, -1, 1, 2}));
    EXPECT_EQ(Obscured(), (std::vector<bool>(5, true)));
    Start();
    table.RaiseInRange(right, 1, LightLevel::dim);
    EXPECT_EQ(Levels(), (std::vector<int>{0, 0, -1, 1, 1}));
    const SquareVisiblity* blocking = table.Find({4, 0});
    ASSERT_NE(blocking, nullptr);
    EXPECT_TRUE(blocking->obscuresVision);
}

// A viewer's squares revealed at once: the absent square is passed over and a repeated one
// revealed once; a light after them still counts, and the next start with the same lights has
// none of them revealed.
TEST_F(VisibleSquaresTest, RevealEachIsUndoneByTheNextStart) {
    const RectInt all{0, 0, 5, 1};
    for (int again = 0; again < 2; ++again) {
        Start();
        table.RaiseInRange(all, 0, LightLevel::dim);
        table.RevealEach({1, 2, 3, 1});
        EXPECT_EQ(Obscured(), (std::vector<bool>{true, false, true, false, true})) << again;
        EXPECT_EQ(Visible(), (std::vector<std::uint32_t>{1, 3})) << again;
        table.RaiseInRange({4, 0, 1, 1}, 0, LightLevel::bright);
        EXPECT_EQ(Levels(), (std::vector<int>{1, 1, -1, 1, 2})) << again;
    }
    Start();
    table.RaiseInRange(all, 0, LightLevel::dim);
    table.RaiseInRange({4, 0, 1, 1}, 0, LightLevel::bright);
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1, -1, 1, 2}));
    EXPECT_EQ(Obscured(), (std::vector<bool>(5, true)));
    EXPECT_TRUE(Visible().empty());
}

// A refresh after a few squares changed (a door closed or opened, a thing placed or taken away)
// gives the table a fresh one gives, lights and reveals included, whatever the last one held.
TEST_F(VisibleSquaresTest, AnAssignAfterAFewSquaresChangedMatchesAFreshOne) {
    const RectInt left{0, 0, 1, 1};
    const RectInt right{4, 0, 1, 1};
    const auto refresh = [&](VisibleSquares& into, const std::vector<std::uint8_t>& squares) {
        into.Assign(bounds, squares, LightLevel::darkness, true);
        into.RaiseInRange(right, 1, LightLevel::dim);
        into.BrightenInRange(left, 2);
        into.RevealAt(1);
        into.RevealAt(3);
    };
    const auto seen = [](const VisibleSquares& of) {
        std::vector<int> each;
        for (int32_t x = 0; x < 5; ++x) {
            const SquareVisiblity* entry = of.Find({x, 0});
            each.push_back(entry ? static_cast<int>(entry->lightLevel) * 4 + entry->obscured * 2 +
                                       entry->obscuresVision
                                 : -1);
        }
        return each;
    };
    const std::vector<std::vector<std::uint8_t>> changes{
        {1, 1, 0, 1, 1}, // the door at 4 opened
        {1, 1, 1, 1, 3}, // a thing placed at 2, within the brightening
        {3, 1, 0, 0, 3}, // 0 blocks, 3 emptied
    };
    for (const auto& changed : changes) {
        refresh(table, flags);
        refresh(table, flags);
        refresh(table, changed);
        VisibleSquares fresh;
        refresh(fresh, changed);
        EXPECT_EQ(seen(table), seen(fresh)) << int{changed[2]};
        EXPECT_EQ(table.Size(), fresh.Size()) << int{changed[2]};
        std::vector<std::uint32_t> visible;
        std::vector<std::uint32_t> freshVisible;
        table.VisibleIndices(visible);
        fresh.VisibleIndices(freshVisible);
        std::ranges::sort(visible);
        std::ranges::sort(freshVisible);
        EXPECT_EQ(visible, freshVisible) << int{changed[2]};
        // And back.
        refresh(table, flags);
        refresh(fresh, flags);
        EXPECT_EQ(seen(table), seen(fresh)) << int{changed[2]};
    }
}

// Unobscured entries (omni) are visible wherever lit, with no reveal; an Add counts too.
TEST_F(VisibleSquaresTest, VisibleIndicesWithoutReveals) {
    Start(false);
    EXPECT_TRUE(Visible().empty());
    table.RaiseInRange({3, 0, 1, 1}, 0, LightLevel::dim);
    EXPECT_EQ(Visible(), (std::vector<std::uint32_t>{3}));
    Start();
    table.Add({1, 0}, {LightLevel::bright, false, false});
    EXPECT_EQ(Visible(), (std::vector<std::uint32_t>{1}));
    table.Clear();
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(table.Find({1, 0}), nullptr);
}

} // namespace
} // namespace talemoot
