#pragma once

#include "engine/Mesh.h"

#include <QtQuick3D/QQuick3DGeometry>

namespace talemoot::app {

// A round primitive with few faces, where the built-in ones have hundreds: the board draws
// thousands of small things, and under software drawing every vertex counts. Sized as the
// built-in primitive it stands for: 100 units across, the cylinder and sphere centred on the
// origin, the cone standing on its base there, 100 units high.
class ShapeGeometry : public QQuick3DGeometry {
    Q_OBJECT

public:
    explicit ShapeGeometry(engine::PrimitiveShape shape);

    // Segments around the upright axis of every shape.
    static constexpr int segments = 16;
};

} // namespace talemoot::app
