#pragma once

#include "engine/Vector.h"

#include <vector>

namespace talemoot {

// The area of the GM's palette where the model copies stand, seen by the palette camera.
class EntityPaletteArea {
public:
    static EntityPaletteArea& Instance() {
        static EntityPaletteArea area;
        return area;
    }

    // The scene positions of the palette's model copies, in display order. Not built: the
    // palette makes no copies yet, so there are none.
    std::vector<engine::Vector3> ComponentPositions() const { return {}; }
};

} // namespace talemoot
