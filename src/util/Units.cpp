/*
 * Converts between board positions and grid squares through m2ftConvert, places footprints by
 * their centre, and turns counts of rounds and ranges into text. Grid x and y correspond to board
 * x and z; the board's y is dropped one way and set to 0 the other. Footprint positions name the
 * lowest corner, so centring adds or takes away half the size.
 */
#include "util/Units.h"

#include "util/ClampedInt.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace talemoot::Units {
namespace {

constexpr int32_t roundsPerMinute = 10;
constexpr int32_t roundsPerHour = 600;
constexpr int32_t roundsPerDay = 14400;

// Halves to the even neighbour: the default rounding mode. Adding and taking away 2^23 rounds a
// smaller magnitude in that mode, as nearbyint does, without the library call (the board's
// sight works out every footprint at each refresh); from 2^23 up every float is whole.
int32_t Rounded(float value) {
    // From 2^23 to 2^24 neighbouring floats are 1 apart, so the sum itself rounds: 2.5 gives
    // 8388610 and then 2, 3.5 gives 8388612 and then 4. The magnitude is used because a negative
    // value would bring the sum below 2^23, where halves still fit.
    constexpr float whole = 8388608.0f;
    const float magnitude = std::fabs(value);
    // Written as a negation so that NaN also takes this branch.
    if (!(magnitude < whole)) {
        return ClampedInt(value);
    }
    return ClampedInt(std::copysign((magnitude + whole) - whole, value));
}

int32_t Floored(float value) {
    return ClampedInt(std::floor(value));
}

// Multiplies unsigned because signed overflow is undefined; the result wraps modulo 2^32, so
// 429496730 times 10 gives 4.
int32_t WrappingTimes(int32_t value, uint32_t factor) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) * factor);
}

std::string Counted(int32_t count, const char* unit) {
    return NumberText::Format(count) + " " + unit;
}

} // namespace

int32_t M2FT(float m) {
    return Rounded(m / m2ftConvert);
}

engine::Vector2Int M2FT(engine::Vector3 m) {
    return {M2FT(m.x), M2FT(m.z)};
}

engine::Vector2 M2FTFloats(engine::Vector3 m) {
    return {m.x / m2ftConvert, m.z / m2ftConvert};
}

// Finds the corner of a footprint centred on m, undoing FT2M with the same size: corner 3 with
// size 2 has its centre at 4, and 4 - 1 is 3 again.
engine::Vector2Int M2FT(engine::Vector3 m, engine::Vector2Int size) {
    return {Rounded(m.x / m2ftConvert - static_cast<float>(size.x) * 0.5f),
            Rounded(m.z / m2ftConvert - static_cast<float>(size.y) * 0.5f)};
}

float FT2M(int32_t ft) {
    return static_cast<float>(ft) * m2ftConvert;
}

float FT2M(float ft) {
    return ft * m2ftConvert;
}

engine::Vector3 FT2M(engine::Vector2Int ft) {
    return {FT2M(ft.x), 0.0f, FT2M(ft.y)};
}

engine::Vector3 FT2M(engine::Vector2 ft) {
    return {FT2M(ft.x), 0.0f, FT2M(ft.y)};
}

engine::Vector3 FT2M(engine::Vector2Int ft, engine::Vector2Int size) {
    return FT2M(CenterOf(ft, size));
}

engine::Vector2 CenterOf(engine::Vector2Int pos, engine::Vector2Int size) {
    return {static_cast<float>(pos.x) + static_cast<float>(size.x) * 0.5f,
            static_cast<float>(pos.y) + static_cast<float>(size.y) * 0.5f};
}

// A half left over goes to the lower square: centre 4 with size 3 gives 2.5 and so corner 2.
engine::Vector2Int CenteredOn(engine::Vector2 pos, engine::Vector2Int size) {
    return {Floored(pos.x - static_cast<float>(size.x) * 0.5f),
            Floored(pos.y - static_cast<float>(size.y) * 0.5f)};
}

// A size 3 footprint on a size 2 one at 4 has its centre at 5 and its corner at 3.
engine::Vector2Int CenteredOnOther(engine::Vector2Int posOther, engine::Vector2Int sizeOther,
                                   engine::Vector2Int size) {
    return CenteredOn(CenterOf(posOther, sizeOther), size);
}

engine::RectInt RectCenteredOn(engine::Vector2Int center, engine::Vector2Int size) {
    const engine::Vector2Int corner = CenteredOn(engine::Vector2(center), size);
    return {corner.x, corner.y, size.x, size.y};
}

// A diagonal step counts as one, so the larger difference decides: (0, 0) to (3, 5) is 5. The
// differences are taken in 64 bits because two far int32_t values overflow 32, and the result is
// capped at the largest int32_t.
int32_t Distance(engine::Vector2Int a, engine::Vector2Int b) {
    const int64_t dx = std::llabs(int64_t{a.x} - b.x);
    const int64_t dy = std::llabs(int64_t{a.y} - b.y);
    return static_cast<int32_t>(std::min<int64_t>(std::max(dx, dy), std::numeric_limits<int32_t>::max()));
}

int32_t Minutes(int32_t min) {
    return WrappingTimes(min, roundsPerMinute);
}

int32_t Hours(int32_t h) {
    return WrappingTimes(h, roundsPerHour);
}

int32_t Days(int32_t d) {
    return Hours(WrappingTimes(d, 24));
}

std::string FormatDuration(int32_t numRounds) {
    // The named actions and the exact single units are settled first. The constants must stay
    // distinct, or the switch does not compile.
    switch (numRounds) {
    case freeAction:
        return "free action";
    case reaction:
        return "reaction";
    case bonusAction:
        return "bonus action";
    case 1:
        return "1 round";
    case roundsPerMinute:
        return "1 minute";
    case roundsPerHour:
        return "1 hour";
    case roundsPerDay:
        return "1 day";
    default:
        break;
    }
    if (numRounds < roundsPerMinute) {
        return Counted(numRounds, "rounds");
    }
    // Division drops the remainder: 25 rounds read "2 minutes".
    if (numRounds < roundsPerHour) {
        return Counted(numRounds / roundsPerMinute, "minutes");
    }
    if (numRounds < roundsPerDay) {
        return Counted(numRounds / roundsPerHour, "hours");
    }
    return Counted(numRounds / roundsPerDay, "days");
}

std::string FormatRange(int32_t range) {
    // Tested first, since the largest int would otherwise be written as miles.
    if (range == std::numeric_limits<int32_t>::max()) {
        return "*";
    }
    if (range == 0) {
        return "self";
    }
    // One unit of range is five feet, so 6 gives "30ft".
    if (range < mileDividedByFive) {
        // In 64 bits: five times a large negative range is beyond the int range.
        return NumberText::Format(int64_t{range} * 5) + "ft";
    }
    return Counted(range / mileDividedByFive, "miles");
}

// A line turned by 180 degrees is the same line, so 170 against 10 is -20 and not 160. The single
// correction brings differences from -270 to 270 into -90 to 90; exactly 90 or -90 stays.
float LineAngularDifference(float to, float from) {
    const float d = to - from;
    if (d > 90.0f) {
        return d - 180.0f;
    }
    if (d < -90.0f) {
        return d + 180.0f;
    }
    return d;
}

} // namespace talemoot::Units
