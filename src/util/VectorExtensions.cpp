/*
 * Converts between grid points and scene positions and does plane geometry in single precision:
 * turning, triangle containment and line direction. The functions share no state, and infinities
 * and NaN are dealt with only on the way from float to integer.
 */
#include "util/VectorExtensions.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace talemoot::VectorExtensions {

namespace {

constexpr float degreesToRadians = 0.017453292f;
constexpr float pi = 3.1415927f;

// Floor into a 32-bit integer without the undefined conversion of an out-of-range float.
int32_t FloorToInt(float value) {
    // NaN goes first because both range comparisons below are false for it, so it would reach the
    // cast.
    if (std::isnan(value)) {
        return 0;
    }
    // Flooring matters below zero: -0.5 gives -1, where the cast alone would give 0.
    const float floored = std::floor(value);
    // 2^31 is exact in float; every float below it and at or above -2^31 converts.
    constexpr float limit = 2147483648.0f;
    if (floored >= limit) {
        return std::numeric_limits<int32_t>::max();
    }
    if (floored < -limit) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(floored);
}

} // namespace

engine::Vector3 In3D(engine::Vector2Int point) {
    return {static_cast<float>(point.x), 0.0f, static_cast<float>(point.y)};
}

engine::Vector2Int In2D(engine::Vector3 point) {
    return {FloorToInt(point.x), FloorToInt(point.z)};
}

engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
    const float radians = degrees * degreesToRadians;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    return {cos * v.x - sin * v.y, cos * v.y + sin * v.x};
}

bool InTriangle(engine::Vector2 p, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2) {
    const float area = 0.5f * (-p1.y * p2.x + p0.y * (p2.x - p1.x) + p0.x * (p1.y - p2.y) + p1.x * p2.y);
    const float sign = area < 0 ? -1.0f : 1.0f;
    // s and t are p's weights towards p1 and p2, scaled by twice the area; sign makes them
    // positive inside for either winding. With corners (0,0), (1,0), (0,1) and p (0.25, 0.25),
    // both are 0.25 and their sum 0.5 is below 1.
    const float s = (p0.y * p2.x - p0.x * p2.y + (p2.y - p0.y) * p.x + (p0.x - p2.x) * p.y) * sign;
    const float t = (p0.x * p1.y - p0.y * p1.x + (p0.y - p1.y) * p.x + (p1.x - p0.x) * p.y) * sign;
    return s > 0 && t > 0 && s + t < 2 * area * sign;
}

float Slope(engine::Vector2 a, engine::Vector2 b) {
    // From (0,0) to (0,-1) atan2 gives -90, folded to 90, the same as with the points swapped.
    const float degrees = std::atan2(b.y - a.y, b.x - a.x) * 180.0f / pi;
    return degrees < 0 ? degrees + 180.0f : degrees;
}

} // namespace talemoot::VectorExtensions
