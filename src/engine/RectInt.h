#pragma once

#include "engine/Vector.h"

#include <cstdint>

namespace talemoot::engine {

// A rectangle of grid cells: x, y is the lowest corner; cells up to x + width
// and y + height are outside.
struct RectInt {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    std::int32_t xMin() const { return x; }
    std::int32_t yMin() const { return y; }
    std::int32_t xMax() const { return x + width; }
    std::int32_t yMax() const { return y + height; }
    Vector2Int Position() const { return {x, y}; }
    Vector2Int Size() const { return {width, height}; }
    bool Contains(Vector2Int p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }

    friend bool operator==(const RectInt&, const RectInt&) = default;
};

} // namespace talemoot::engine
