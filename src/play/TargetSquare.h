#pragma once

#include "engine/Vector.h"
#include "rules/PointerInteractable.h"
#include "util/Units.h"

namespace talemoot {

// A square in an ability's range or area, shown while targets are chosen; a tap on it goes to the
// targeting tool as a point.
class TargetSquare final : public PointerInteractable {
public:
    using PointerInteractable::PointerInteractable;

    // Stands at the centre of the square on the board plane.
    void Initialize(engine::Vector2Int square) {
        transform.localPosition = {(static_cast<float>(square.x) + 0.5f) * Units::m2ftConvert, 0,
                                   (static_cast<float>(square.y) + 0.5f) * Units::m2ftConvert};
    }
};

} // namespace talemoot
