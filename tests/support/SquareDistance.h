#pragma once

#include "engine/RectInt.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace talemoot::testing {

// The smallest distance over every pair of squares, as the rules define it: the reference the
// closed form is checked and timed against.
inline int32_t SquareBySquareDistance(const engine::RectInt& a, const engine::RectInt& b) {
    int32_t best = std::numeric_limits<int32_t>::max();
    for (int32_t ax = a.x; ax < a.xMax(); ++ax) {
        for (int32_t ay = a.y; ay < a.yMax(); ++ay) {
            for (int32_t bx = b.x; bx < b.xMax(); ++bx) {
                for (int32_t by = b.y; by < b.yMax(); ++by) {
                    best = std::min(best, std::max(std::abs(ax - bx), std::abs(ay - by)));
                }
            }
        }
    }
    return best;
}

} // namespace talemoot::testing
