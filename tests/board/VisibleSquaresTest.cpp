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
