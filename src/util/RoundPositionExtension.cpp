/*
 * Moves coordinates to the middle of their unit square, by flooring floats first and by adding one
 * half to integers directly.
 */
#include "util/RoundPositionExtension.h"

#include <cmath>

namespace talemoot::RoundPositionExtension {

namespace {

float Middle(int value) {
    return static_cast<float>(value) + 0.5f;
}

} // namespace

// Flooring, unlike a cast to int, keeps squares below zero apart: 0.2 gives 0.5 and -0.2 gives
// -0.5.
float Round(float f) {
    return std::floor(f) + 0.5f;
}

engine::Vector2 RoundPosition(engine::Vector2 point) {
    return {Round(point.x), Round(point.y)};
}

engine::Vector3 RoundPosition(engine::Vector3 point) {
    return {Round(point.x), Round(point.y), 0.0f};
}

engine::Vector2 RoundPosition(engine::Vector2Int point) {
    return {Middle(point.x), Middle(point.y)};
}

engine::Vector3 RoundPosition(engine::Vector3Int point) {
    return {Middle(point.x), Middle(point.y), 0.0f};
}

} // namespace talemoot::RoundPositionExtension
