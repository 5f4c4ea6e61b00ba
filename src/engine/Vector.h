#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace talemoot::engine {

// The engine's vector names for the GLM types: grid cells and points on the
// map, and points in the 3D scene (x and z span the map, y is height).
using Vector2Int = glm::ivec2;
using Vector2 = glm::vec2;
using Vector3Int = glm::ivec3;
using Vector3 = glm::vec3;

} // namespace talemoot::engine
