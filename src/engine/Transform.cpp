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

} // namespace talemoot::engine
