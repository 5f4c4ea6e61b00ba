#pragma once

#include "engine/Bounds.h"
#include "engine/Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talemoot::engine {

// The solid shapes a mesh is built from, each filling a box of its size: a box, an upright
// cylinder, an ellipsoid and an upright cone standing on its base.
enum class PrimitiveShape : std::uint8_t { Box, Cylinder, Sphere, Cone };

// One solid of a mesh: its size in metres, the centre of its box from the mesh's origin (the
// footprint centre on the ground, y up), and a turn in degrees about the vertical through the
// origin, turning north towards east as a transform's yaw does. It shows the material of its
// renderer's slot.
struct MeshPart {
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 size{1, 1, 1};
    Vector3 offset{0, 0, 0};
    float yaw = 0;
    std::int32_t materialSlot = 0;

    friend bool operator==(const MeshPart&, const MeshPart&) = default;
};

// The shape a renderer draws: a named list of parts. Its bounds and primitive describe it as one
// scaled built-in primitive for colliders; a mesh without parts is drawn as that primitive in
// slot 0. Each sub-mesh takes a material slot of its own.
struct Mesh {
    std::string name;
    // "#Cube", "#Cylinder", "#Sphere", "#Cone" or "#Rectangle".
    std::string primitive = "#Cube";
    Bounds bounds;
    std::int32_t subMeshCount = 1;
    std::vector<MeshPart> parts;

    // The one part a mesh without parts is drawn as.
    MeshPart WholePart() const;
};

// Meshes are shared by every object that shows them.
using MeshRef = std::shared_ptr<const Mesh>;

} // namespace talemoot::engine
