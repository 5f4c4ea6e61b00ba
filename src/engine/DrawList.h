#pragma once

#include "engine/Color.h"
#include "engine/Mesh.h"
#include "engine/Transform.h"

#include <cstdint>
#include <vector>

namespace talemoot::engine {

class Scene;

// One solid to draw: its shape filling the unit box around the origin, placed by its matrix.
struct DrawItem {
    PrimitiveShape shape = PrimitiveShape::Box;
    Matrix4 world{1.0f};
    Color color;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// What the scene shows: every part of every enabled renderer of an active object, in the
// scene's order, with the colour of its material slot (a part whose slot holds no material is
// not drawn). The revision moves on whenever anything on the list changes, so a view rebuilds
// only then.
class DrawList {
public:
    // Gathers the scene again.
    void Update(const Scene& scene);

    const std::vector<DrawItem>& Items() const { return items; }
    std::uint64_t Revision() const { return revision; }

    // The world matrix of a part on an object placed by objectWorld.
    static Matrix4 PartMatrix(const Matrix4& objectWorld, const MeshPart& part);

private:
    std::vector<DrawItem> items;
    std::vector<DrawItem> gathered;
    std::uint64_t revision = 0;
};

} // namespace talemoot::engine
