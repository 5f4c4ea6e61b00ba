#pragma once

#include "engine/Vector.h"

namespace talemoot::engine {

// Where a scene object stands relative to its parent: a position in metres, a turn about the
// vertical axis in degrees, kept exactly as set so whole degrees read back whole, and a
// uniform scale.
struct Transform {
    Vector3 localPosition{0, 0, 0};
    float yaw = 0;
    float scale = 1;

    // A point of this object's own space in its parent's space.
    Vector3 ToParent(Vector3 point) const;
    // Turns about the vertical axis to face a point of the parent's space: +z is 0 degrees, +x
    // 90. Along an axis or a diagonal the yaw is exactly a multiple of 45; the object's own
    // spot keeps the yaw.
    void LookAt(Vector3 point);
};

} // namespace talemoot::engine
