#pragma once

#include "engine/Vector.h"

namespace talemoot::VectorExtensions {

// A grid point on the floor of the scene: (x, 0, y).
engine::Vector3 In3D(engine::Vector2Int point);

// The grid square under a scene point: (floor x, floor z). Values beyond the 32-bit range
// stop at its ends; not-a-number gives 0.
engine::Vector2Int In2D(engine::Vector3 point);

// v turned counter-clockwise by the angle in degrees.
engine::Vector2 Rotate(engine::Vector2 v, float degrees);

// True when p lies strictly inside the triangle, in either winding order: a point on an edge
// or a corner, and every point of a degenerate triangle, is outside.
bool InTriangle(engine::Vector2 p, engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);

// The direction of the line through a and b in degrees, 0 to 180.
float Slope(engine::Vector2 a, engine::Vector2 b);

} // namespace talemoot::VectorExtensions
