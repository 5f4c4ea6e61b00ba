#pragma once

#include "engine/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>

namespace talemoot::engine {

// The shape a renderer draws: one of the built-in primitives scaled to its bounds. Each sub-mesh
// takes a material slot of its own.
struct Mesh {
    std::string name;
    // "#Cube", "#Cylinder", "#Sphere", "#Cone" or "#Rectangle".
    std::string primitive = "#Cube";
    Bounds bounds;
    int32_t subMeshCount = 1;
};

// Meshes are shared by every object that shows them.
using MeshRef = std::shared_ptr<const Mesh>;

} // namespace talemoot::engine
