/*
 * Describes a mesh as one part that fills its bounds, shaped by the primitive's name.
 */
#include "engine/Mesh.h"

namespace talemoot::engine {

MeshPart Mesh::WholePart() const {
    MeshPart whole;
    whole.size = bounds.size;
    whole.offset = bounds.center;
    // Names not matched here, such as "#Cube" and "#Rectangle", keep the part's default shape.
    if (primitive == "#Cylinder") {
        whole.shape = PrimitiveShape::Cylinder;
    } else if (primitive == "#Sphere") {
        whole.shape = PrimitiveShape::Sphere;
    } else if (primitive == "#Cone") {
        whole.shape = PrimitiveShape::Cone;
    }
    return whole;
}

} // namespace talemoot::engine
