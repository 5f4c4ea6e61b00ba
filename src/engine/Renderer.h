#pragma once

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace talemoot::engine {

// Draws its object with shared materials; switched off, it draws nothing.
class Renderer : public Component {
public:
    Materials sharedMaterials;
};

// Draws the mesh of its object's mesh filter.
class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
public:
    std::string_view TypeName() const override { return "MeshRenderer"; }
};

// Draws a mesh of its own that bends with the model's bones.
class SkinnedMeshRenderer : public ComponentOf<SkinnedMeshRenderer, Renderer> {
public:
    std::string_view TypeName() const override { return "SkinnedMeshRenderer"; }
    MeshRef sharedMesh;
};

// Draws a line through points; it has no mesh.
class LineRenderer : public ComponentOf<LineRenderer, Renderer> {
public:
    std::string_view TypeName() const override { return "LineRenderer"; }
};

// Which mesh its object's mesh renderer draws.
class MeshFilter : public ComponentOf<MeshFilter> {
public:
    std::string_view TypeName() const override { return "MeshFilter"; }
    MeshRef sharedMesh;
};

} // namespace talemoot::engine
