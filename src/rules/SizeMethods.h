#pragma once

#include "engine/Vector.h"
#include "rules/Size.h"

namespace talemoot::SizeMethods {

// The footprint in squares of a creature of that size.
engine::Vector2Int VectorSize(Size size);
// The footprint it squeezes into: one size smaller, but never below a single square.
engine::Vector2Int SqueezeSize(Size size);

} // namespace talemoot::SizeMethods
