#pragma once

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace talemoot::engine {

// Draws its object with shared materials; switched off, it draws nothing.
class Renderer : public Component {
public:
    // Whether it draws a mesh, a material on each of its parts; asked on every update of an
    // entity, so answered without a cast.
    virtual bool DrawsMesh() const { return false; }

    Watched<Materials> sharedMaterials;
};

// Draws the mesh of its object's mesh filter.
class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
public:
    std::string_view TypeName() const override { return "MeshRenderer"; }
    bool DrawsMesh() const override { return true; }
};

// Draws a mesh of its own that bends with the model's bones.
class SkinnedMeshRenderer : public ComponentOf<SkinnedMeshRenderer, Renderer> {
public:
    std::string_view TypeName() const override { return "SkinnedMeshRenderer"; }
    bool DrawsMesh() const override { return true; }
    Watched<MeshRef> sharedMesh;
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
    Watched<MeshRef> sharedMesh;
};

} // namespace talemoot::engine
