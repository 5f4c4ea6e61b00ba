/*
 * Grows, compares and samples integer rectangles. Growing uses wrapping 32-bit sums, while
 * containment compares far edges in 64 bits, so an edge past the int32_t range still compares
 * correctly. The random functions take two draws from RandomSource::Current(), x before y, and
 * repeatable results depend on that order.
 */
#include "util/RectIntExtensions.h"

#include "util/RandomSource.h"

#include <stdexcept>

namespace talemoot::RectIntExtensions {

namespace {

// Sums of outside values wrap instead of overflowing.
int32_t WrappingSum(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int64_t FarX(const engine::RectInt& r) {
    return int64_t{r.x} + r.width;
}

int64_t FarY(const engine::RectInt& r) {
    return int64_t{r.y} + r.height;
}

} // namespace

engine::RectInt SpacesInRange(const engine::RectInt& rect, int32_t range) {
    // The near edge moves back by range, so the size must grow by twice that: x 5 and width 3 with
    // range 2 become x 3 and width 7.
    const int32_t twice = WrappingSum(range, range);
    return {WrappingSum(rect.x, -range), WrappingSum(rect.y, -range), WrappingSum(rect.width, twice),
            WrappingSum(rect.height, twice)};
}

std::array<engine::Vector2Int, 4> Corners(const engine::RectInt& r) {
    return {{{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}}};
}

std::array<engine::Vector2, 5> CornersAndCenter(const engine::RectInt& r) {
    std::array<engine::Vector2, 5> points;
    const auto corners = Corners(r);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        points[i] = engine::Vector2(corners[i]);
    }
    points[4] = {static_cast<float>(r.x) + static_cast<float>(r.width) / 2.0f,
                 static_cast<float>(r.y) + static_cast<float>(r.height) / 2.0f};
    return points;
}

bool CompletelyContains(const engine::RectInt& r, const engine::RectInt& other) {
    // Has to come first: an empty rectangle lying outside r would fail the edge comparison.
    if (other.width <= 0 || other.height <= 0) {
        return true;
    }
    return other.x >= r.x && other.y >= r.y && FarX(other) <= FarX(r) && FarY(other) <= FarY(r);
}

engine::Vector2Int RandomPos(const engine::RectInt& r) {
    const int32_t x = RandomSource::Current().Range(r.xMin(), r.xMax());
    const int32_t y = RandomSource::Current().Range(r.yMin(), r.yMax());
    return {x, y};
}

engine::RectInt RandomSubRect(const engine::RectInt& r, engine::Vector2Int size) {
    if (size.x > r.width || size.y > r.height) {
        throw std::invalid_argument("size larger than rect");
    }
    // The upper bound is excluded: x 0, width 10 and size 4 draw from 0 to 5. With size equal to
    // the width the bounds meet and Range returns xMin.
    const int32_t x = RandomSource::Current().Range(r.xMin(), r.xMax() - size.x);
    const int32_t y = RandomSource::Current().Range(r.yMin(), r.yMax() - size.y);
    return {x, y, size.x, size.y};
}

} // namespace talemoot::RectIntExtensions
