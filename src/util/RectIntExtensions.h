#pragma once

#include "engine/RectInt.h"
#include "engine/Vector.h"

#include <array>
#include <cstdint>

namespace talemoot::RectIntExtensions {

// The rectangle grown by range squares on every side.
engine::RectInt SpacesInRange(const engine::RectInt& rect, int32_t range);

// (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin): the max values are the far edges,
// one past the last cells.
std::array<engine::Vector2Int, 4> Corners(const engine::RectInt& r);

// The four corners as points, then the centre.
std::array<engine::Vector2, 5> CornersAndCenter(const engine::RectInt& r);

// True when the two share at least one cell.
inline bool Overlaps(const engine::RectInt& a, const engine::RectInt& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// True when every cell of other is a cell of r; true for an other without cells.
bool CompletelyContains(const engine::RectInt& r, const engine::RectInt& other);

// A random cell of r, x drawn first (xMin when r has no width, yMin when no height).
engine::Vector2Int RandomPos(const engine::RectInt& r);

// A rectangle of the size at a random place inside r; a sub-rectangle narrower than r never
// touches the edge at xMax, one lower than r never the edge at yMax. A size wider or taller
// than r throws std::invalid_argument("size larger than rect") before any draw.
engine::RectInt RandomSubRect(const engine::RectInt& r, engine::Vector2Int size);

} // namespace talemoot::RectIntExtensions
