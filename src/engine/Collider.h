#pragma once

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Mesh.h"

namespace talemoot::engine {

// What the pointer's rays and the board's measures hit.
class Collider : public Component {
public:
    // The box lined up with the scene's axes that holds the collider where its object stands.
    virtual Bounds WorldBounds() const = 0;

protected:
    // The world box of a box in the object's own space.
    Bounds WorldBoundsOf(const Bounds& local) const;
};

// A box in its object's own space.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    std::string_view TypeName() const override { return "BoxCollider"; }
    Bounds WorldBounds() const override { return WorldBoundsOf({center, size}); }

    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
};

// The shape of a mesh; without one it is a point at the object's origin.
class MeshCollider : public ComponentOf<MeshCollider, Collider> {
public:
    std::string_view TypeName() const override { return "MeshCollider"; }
    Bounds WorldBounds() const override { return WorldBoundsOf(sharedMesh ? sharedMesh->bounds : Bounds{}); }

    MeshRef sharedMesh;
};

} // namespace talemoot::engine
