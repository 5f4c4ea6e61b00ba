#include "engine/Transform.h"

#include <cmath>
#include <numbers>

namespace talemoot::engine {

namespace {

struct Turn {
    float c;
    float s;
};

// A positive yaw turns clockwise seen from above: x towards -z.
Turn TurnOf(float yaw) {
    const double radians = static_cast<double>(yaw) * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

} // namespace

Vector3 Transform::ToParent(Vector3 point) const {
    const auto [c, s] = TurnOf(yaw);
    const Vector3 scaled = point * scale;
    return localPosition + Vector3{c * scaled.x + s * scaled.z, scaled.y, -s * scaled.x + c * scaled.z};
}

Matrix4 Transform::YawMatrix(float yaw) {
    const auto [c, s] = TurnOf(yaw);
    Matrix4 turn(1.0f);
    turn[0] = {c, 0, -s, 0};
    turn[2] = {s, 0, c, 0};
    return turn;
}

Matrix4 Transform::Matrix() const {
    Matrix4 matrix = YawMatrix(yaw);
    matrix[0] *= scale;
    matrix[1] *= scale;
    matrix[2] *= scale;
    matrix[3] = {localPosition, 1};
    return matrix;
}

} // namespace talemoot::engine
