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
    const Vector3 scaled = point * scale.Get();
    return localPosition.Get() + Vector3{c * scaled.x + s * scaled.z, scaled.y, -s * scaled.x + c * scaled.z};
}

void Transform::LookAt(Vector3 point) {
    const double dx = static_cast<double>(point.x) - localPosition->x;
    const double dz = static_cast<double>(point.z) - localPosition->z;
    if (dx == 0 && dz == 0) {
        return;
    }
    double degrees = std::atan2(dx, dz) * 180.0 / std::numbers::pi;
    // Positions in metres carry float error, which would leave 44.99999 where a diagonal
    // means 45 and truncate to the degree below.
    const double whole = std::round(degrees);
    if (std::abs(degrees - whole) < 1e-2) {
        degrees = whole;
    }
    if (degrees < 0) {
        degrees += 360;
    }
    yaw = degrees >= 360 ? 0.0f : static_cast<float>(degrees);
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
    matrix[0] *= scale.Get();
    matrix[1] *= scale.Get();
    matrix[2] *= scale.Get();
    matrix[3] = {localPosition.Get(), 1};
    return matrix;
}

} // namespace talemoot::engine
