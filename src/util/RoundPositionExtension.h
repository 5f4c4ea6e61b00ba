#pragma once

#include "engine/Vector.h"

// Positions snapped to the middle of their grid square.
namespace talemoot::RoundPositionExtension {

// floor(f) + 0.5.
float Round(float f);

engine::Vector2 RoundPosition(engine::Vector2 point);
// The third coordinate becomes 0.
engine::Vector3 RoundPosition(engine::Vector3 point);
engine::Vector2 RoundPosition(engine::Vector2Int point);
// The third coordinate becomes 0.
engine::Vector3 RoundPosition(engine::Vector3Int point);

} // namespace talemoot::RoundPositionExtension
