#pragma once

#include "engine/Edits.h"
#include "engine/Vector.h"

#include <glm/mat4x4.hpp>

namespace talemoot::engine {

// A placement as a matrix on column vectors: scale, turn, then move.
using Matrix4 = glm::mat4;

// Where a scene object stands relative to its parent: a position in metres, a turn about the
// vertical axis in degrees, kept exactly as set so whole degrees read back whole, and a
// uniform scale.
struct Transform {
    Transform(Vector3 position = {0, 0, 0}, float turn = 0, float uniformScale = 1)
        : localPosition(position)
        , yaw(turn)
        , scale(uniformScale) {}

    // Watched, so that a view redraws what moves.
    Watched<Vector3> localPosition;
    Watched<float> yaw;
    Watched<float> scale;

    // A point of this object's own space in its parent's space.
    Vector3 ToParent(Vector3 point) const;
    // Turns about the vertical axis to face a point of the parent's space: +z is 0 degrees, +x
    // 90. Along an axis or a diagonal the yaw is exactly a multiple of 45; the object's own
    // spot keeps the yaw.
    void LookAt(Vector3 point);
    // The same as a matrix.
    Matrix4 Matrix() const;
    // A turn of yaw degrees about the vertical axis, as a transform turns.
    static Matrix4 YawMatrix(float yaw);
};

} // namespace talemoot::engine
