#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace talemoot {

// A float that is already whole (rounded or floored) as a 32-bit integer, held at the ends of
// the integer range so that the conversion never leaves it; NaN, which is no number of
// squares or points, gives 0.
inline int32_t ClampedInt(float whole) {
    constexpr float beyondMax = 2147483648.0f;
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole >= beyondMax) {
        return std::numeric_limits<int32_t>::max();
    }
    if (whole < -beyondMax) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(whole);
}

} // namespace talemoot
