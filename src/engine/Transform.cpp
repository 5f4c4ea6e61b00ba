#include "engine/Transform.h"

#include <cmath>
#include <numbers>

namespace talemoot::engine {

Vector3 Transform::ToParent(Vector3 point) const {
    // A positive yaw turns clockwise seen from above: x towards -z.
    const double radians = static_cast<double>(yaw) * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    const Vector3 scaled = point * scale;
    return localPosition + Vector3{c * scaled.x + s * scaled.z, scaled.y, -s * scaled.x + c * scaled.z};
}

void Transform::LookAt(Vector3 point) {
    const double dx = static_cast<double>(point.x) - localPosition.x;
    const double dz = static_cast<double>(point.z) - localPosition.z;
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

} // namespace talemoot::engine
