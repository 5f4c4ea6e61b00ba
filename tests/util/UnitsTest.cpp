/*
 * Pins conversions between metres, grid squares, rounds and the text shown for them. A square is
 * 1.524 metres or 5 feet, and a scene point's x and z become the grid's x and y while its height
 * is ignored and comes back as 0. Positions name a footprint's lower-left square, so centring adds
 * or takes off half the size. Several cases use the int32_t limits to fix whether a result is
 * capped, wraps or needs a wider type.
 */
#include "util/Units.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace talemoot {
namespace {

using engine::RectInt;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t int32Min = std::numeric_limits<int32_t>::min();

TEST(UnitsTest, MetresRoundToSquaresWithHalvesToTheEvenOne) {
    // 2.286 and 3.81 metres are 1.5 and 2.5 squares, and both round to 2. Converting an
    // out-of-range float or a NaN to an integer is undefined in C++, so those need handling first:
    // large values are capped and NaN gives 0.
    const struct {
        float metres;
        int32_t squares;
    } cases[] = {
        {0.0f, 0},
        {0.762f, 0},
        {1.524f, 1},
        {2.286f, 2},
        {3.81f, 2},
        {5.334f, 4},
        {-0.762f, 0},
        {-2.286f, -2},
        {-3.81f, -2},
        {1.6f, 1},
        {1e30f, int32Max},
        {-1e30f, int32Min},
        {std::numeric_limits<float>::infinity(), int32Max},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Units::M2FT(c.metres), c.squares) << c.metres;
    }
}

TEST(UnitsTest, ScenePointsAndSquaresConvertBothWays) {
    EXPECT_EQ(Units::M2FT(Vector3(3.048f, 9.0f, -1.524f)), Vector2Int(2, -1));
    EXPECT_EQ(Units::M2FTFloats(Vector3(2.286f, 9.0f, -0.762f)), Vector2(2.286f / 1.524f, -0.762f / 1.524f));
    EXPECT_EQ(Units::FT2M(2), 3.048f);
    EXPECT_EQ(Units::FT2M(0.5f), 0.762f);
    EXPECT_EQ(Units::FT2M(Vector2Int(1, -2)), Vector3(1.524f, 0.0f, -2 * 1.524f));
    EXPECT_EQ(Units::FT2M(Vector2(0.5f, 1.0f)), Vector3(0.762f, 0.0f, 1.524f));

    // A footprint's centre in the scene leads back to its lower-left square, whatever its size.
    for (const Vector2Int size : {Vector2Int(1, 1), Vector2Int(2, 2), Vector2Int(3, 3), Vector2Int(1, 2)}) {
        for (const Vector2Int square : {Vector2Int(0, 0), Vector2Int(3, 4), Vector2Int(-5, 7)}) {
            const Vector3 centre = Units::FT2M(square, size);
            EXPECT_EQ(centre.y, 0.0f);
            // For square (3, 4) and size (1, 2) the centre lies at 3.5 and 5 squares. Taking half
            // the size off again leads back to (3, 4).
            EXPECT_EQ(Units::M2FT(centre, size), square) << square.x << "," << square.y << " size " << size.x;
        }
    }
    EXPECT_EQ(Units::FT2M(Vector2Int(3, 4), Vector2Int(2, 1)), Vector3(4 * 1.524f, 0.0f, 4.5f * 1.524f));
}

TEST(UnitsTest, FootprintsCentreOnPointsAndOnEachOther) {
    EXPECT_EQ(Units::CenterOf(Vector2Int(1, 2), Vector2Int(3, 3)), Vector2(2.5f, 3.5f));
    EXPECT_EQ(Units::CenteredOn(Vector2(2.5f, 3.5f), Vector2Int(3, 3)), Vector2Int(1, 2));
    // Here halves go down rather than to the even square: -0.5 - 1 = -1.5 gives -2, and 0 - 0.5 =
    // -0.5 gives -1.
    EXPECT_EQ(Units::CenteredOn(Vector2(-0.5f, 0.0f), Vector2Int(2, 1)), Vector2Int(-2, -1));
    // A large creature's 2 by 2 footprint centred on a medium one at (5, 5).
    EXPECT_EQ(Units::CenteredOnOther(Vector2Int(5, 5), Vector2Int(1, 1), Vector2Int(2, 2)), Vector2Int(4, 4));
    // The first size belongs to the footprint already at the position. Its centre is 5 + 1 = 6,
    // and 6 - 0.5 = 5.5 goes down to 5.
    EXPECT_EQ(Units::CenteredOnOther(Vector2Int(5, 5), Vector2Int(2, 2), Vector2Int(1, 1)), Vector2Int(5, 5));
    // The position counts as a point, not as the middle of a square: 5 - 1.5 = 3.5 goes down to 3.
    EXPECT_EQ(Units::RectCenteredOn(Vector2Int(5, 5), Vector2Int(3, 3)), (RectInt{3, 3, 3, 3}));
    EXPECT_EQ(Units::RectCenteredOn(Vector2Int(5, 5), Vector2Int(2, 2)), (RectInt{4, 4, 2, 2}));
}

TEST(UnitsTest, DistanceCountsDiagonalStepsAsOne) {
    // The distance is the larger of the two axis differences, here 5 out of 3 and 5.
    EXPECT_EQ(Units::Distance(Vector2Int(0, 0), Vector2Int(3, -5)), 5);
    EXPECT_EQ(Units::Distance(Vector2Int(2, 2), Vector2Int(2, 2)), 0);
    EXPECT_EQ(Units::Distance(Vector2Int(-4, 1), Vector2Int(2, 3)), 6);
    // The true difference, 2^32 - 1, does not fit, so the result is capped at the maximum.
    EXPECT_EQ(Units::Distance(Vector2Int(int32Min, 0), Vector2Int(int32Max, 0)), int32Max);
}

TEST(UnitsTest, StepsAndTheirOrder) {
    EXPECT_EQ(Units::upLeft, Vector2Int(-1, 1));
    EXPECT_EQ(Units::downRight, Vector2Int(1, -1));
    const std::array<Vector2Int, 8> directions{Vector2Int(0, 1),   Vector2Int(1, 0),  Vector2Int(0, -1),
                                               Vector2Int(-1, 0),  Vector2Int(-1, 1), Vector2Int(1, 1),
                                               Vector2Int(-1, -1), Vector2Int(1, -1)};
    // The order is part of the contract: four straight steps, then the diagonals. udlr has to
    // equal the first four.
    EXPECT_EQ(Units::directions, directions);
    EXPECT_EQ(Units::udlr,
              (std::array<Vector2Int, 4>{directions[0], directions[1], directions[2], directions[3]}));
}

TEST(UnitsTest, DurationsCountRounds) {
    EXPECT_EQ(Units::Minutes(3), 30);
    EXPECT_EQ(Units::Hours(2), 1200);
    EXPECT_EQ(Units::Days(1), 14400);
    EXPECT_EQ(Units::Days(2), Units::Hours(48));
    // Far beyond any duration: wraps around instead of overflowing.
    EXPECT_EQ(Units::Minutes(int32Max), -10);

    // The largest unit that fits is used and the rest is dropped, so 599 rounds are 59 minutes.
    // The singular needs an exact single unit: 10 rounds are \"1 minute\" but 11 are \"1
    // minutes\". Of the negative counts, only -1 and -2 have names of their own.
    const struct {
        int32_t rounds;
        std::string text;
    } cases[] = {
        {-2, "free action"}, {-1, "reaction"},  {0, "bonus action"},       {1, "1 round"},
        {2, "2 rounds"},     {9, "9 rounds"},   {-3, "-3 rounds"},         {int32Min, "-2147483648 rounds"},
        {10, "1 minute"},    {11, "1 minutes"}, {15, "1 minutes"},         {599, "59 minutes"},
        {600, "1 hour"},     {601, "1 hours"},  {14399, "23 hours"},       {14400, "1 day"},
        {14401, "1 days"},   {28800, "2 days"}, {int32Max, "149130 days"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Units::FormatDuration(c.rounds), c.text) << c.rounds;
    }
}

TEST(UnitsTest, RangesInFeetOrMiles) {
    // Feet are squares times five, and 1056 squares, or 5280 feet, switch to whole miles rounded
    // down. The largest int32_t is a marker shown as \"*\". The smallest one times five needs more
    // than 32 bits.
    const struct {
        int32_t squares;
        std::string text;
    } cases[] = {
        {int32Max, "*"},
        {0, "self"},
        {1, "5ft"},
        {6, "30ft"},
        {-1, "-5ft"},
        {1055, "5275ft"},
        {1056, "1 miles"},
        {2111, "1 miles"},
        {2112, "2 miles"},
        {int32Max - 1, "2033601 miles"},
        {int32Min, "-10737418240ft"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Units::FormatRange(c.squares), c.text) << c.squares;
    }
}

TEST(UnitsTest, LineDirectionsDifferByAtMostAQuarterTurn) {
    // A line looks the same after half a turn, so to minus from is shifted by 180 degrees into the
    // range -90 to 90. That makes 100 into -80 and 180 into 0. Both 90 and -90 can come out, and
    // 270 gives 90.
    const struct {
        float to;
        float from;
        float difference;
    } cases[] = {
        {45, 0, 45},   {0, 45, -45}, {90, 0, 90},  {0, 90, -90},
        {100, 0, -80}, {0, 100, 80}, {270, 0, 90}, {180, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Units::LineAngularDifference(c.to, c.from), c.difference) << c.to << " from " << c.from;
    }
}

} // namespace
} // namespace talemoot
