#pragma once

#include "engine/RectInt.h"
#include "engine/Vector.h"

#include <array>
#include <cstdint>
#include <string>

// The grid's units. In the names of the conversions FT means grid squares (a square is five
// feet) and M scene metres; the board's scene plane is x and z, with scene x = square x and
// scene z = square y. Durations count combat rounds: 10 a minute, 600 an hour, 14400 a day.
namespace talemoot::Units {

// Scene metres per grid square.
inline constexpr float m2ftConvert = 1.524f;
// Squares in a mile (5280 feet).
inline constexpr int32_t mileDividedByFive = 1056;
// Longest name a user may give, in UTF-16 code units.
inline constexpr int32_t textCharacterNameLimit = 128;
// Longest other text a user may write, in UTF-16 code units.
inline constexpr int32_t textCharacterLimit = 3000;

// The action-cost codes.
inline constexpr int32_t standardAction = 1;
inline constexpr int32_t bonusAction = 0;
inline constexpr int32_t reaction = -1;
inline constexpr int32_t freeAction = -2;

// Grid steps.
inline constexpr engine::Vector2Int up{0, 1};
inline constexpr engine::Vector2Int down{0, -1};
inline constexpr engine::Vector2Int left{-1, 0};
inline constexpr engine::Vector2Int right{1, 0};
inline constexpr engine::Vector2Int upLeft = up + left;
inline constexpr engine::Vector2Int upRight = up + right;
inline constexpr engine::Vector2Int downLeft = down + left;
inline constexpr engine::Vector2Int downRight = down + right;
// The eight neighbours and the four orthogonal ones, in the order searches try them.
inline constexpr std::array<engine::Vector2Int, 8> directions{up,     right,   down,     left,
                                                              upLeft, upRight, downLeft, downRight};
inline constexpr std::array<engine::Vector2Int, 4> udlr{up, right, down, left};

// Metres to whole squares, halves to the even neighbour (a distance of half a square gives
// 0, one and a half squares 2); held at the ends of the integer range, NaN gives 0.
int32_t M2FT(float m);
// A scene point's square: x and z.
engine::Vector2Int M2FT(engine::Vector3 m);
// The same unrounded.
engine::Vector2 M2FTFloats(engine::Vector3 m);
// The lower-left square of a footprint of that size whose centre is at m.
engine::Vector2Int M2FT(engine::Vector3 m, engine::Vector2Int size);

float FT2M(int32_t ft);
float FT2M(float ft);
// A point in squares to the scene plane, at height 0.
engine::Vector3 FT2M(engine::Vector2Int ft);
engine::Vector3 FT2M(engine::Vector2 ft);
// The scene position of the centre of a footprint of that size at square ft.
engine::Vector3 FT2M(engine::Vector2Int ft, engine::Vector2Int size);

// The centre of a footprint, in fractional squares.
engine::Vector2 CenterOf(engine::Vector2Int pos, engine::Vector2Int size);
// The lower-left square of a footprint of that size centred on pos.
engine::Vector2Int CenteredOn(engine::Vector2 pos, engine::Vector2Int size);
engine::Vector2Int CenteredOnOther(engine::Vector2Int posOther, engine::Vector2Int sizeOther,
                                   engine::Vector2Int size);
// The footprint of that size centred on the square center, taken as a point.
engine::RectInt RectCenteredOn(engine::Vector2Int center, engine::Vector2Int size);
// Squares between two squares, diagonal steps counting one (held at the largest int).
int32_t Distance(engine::Vector2Int a, engine::Vector2Int b);

// Rounds in so many minutes, hours, days; wrapping around on 32-bit overflow.
int32_t Minutes(int32_t min);
int32_t Hours(int32_t h);
int32_t Days(int32_t d);

// "free action", "reaction", "bonus action", "1 round", "5 rounds", "1 minute", "3 minutes",
// "1 hour", "2 hours", "1 day", "4 days": whole divisions, so 15 rounds is "1 minutes".
std::string FormatDuration(int32_t numRounds);
// "*" for the largest int (no limit), "self" for 0, feet below a mile ("30ft", "-5ft"),
// whole miles from there ("1 miles").
std::string FormatRange(int32_t range);
// The difference of two line directions in degrees, folded into -90 to 90.
float LineAngularDifference(float to, float from);

} // namespace talemoot::Units
