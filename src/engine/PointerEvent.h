#pragma once

#include "engine/Vector.h"

#include <vector>

namespace talemoot::engine {

// One pointer event as the platform hands it to the object under the pointer.
struct PointerEvent {
    // The touches down, in screen pixels.
    std::vector<Vector2> touches;
    // The pointer's movement since the previous event, in screen pixels.
    Vector2 delta{0, 0};
    // The vertical scroll amount.
    float scrollDelta = 0;
    // The event belongs to a drag (a tap that ends one is no tap).
    bool dragging = false;
};

} // namespace talemoot::engine
