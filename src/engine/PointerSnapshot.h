#pragma once

#include "engine/Vector.h"

#include <vector>

namespace talemoot::engine {

// The pointer as it stood in this frame, filled by the platform before the frame runs. Screen
// points are pixels from the screen's top-left corner, y growing downwards, and so does the scroll:
// a wheel turned towards the user scrolls down, a positive amount.
struct PointerSnapshot {
    struct Touch {
        Vector2 position{0, 0};
        int tapCount = 0;
    };

    Vector2 position{0, 0};
    bool primaryDown = false;
    std::vector<Touch> touches;
    int clickCount = 0;
    float scroll = 0;
    // The pointer's movement since the previous frame.
    Vector2 movement{0, 0};
    bool touchCapable = false;
    // How the pointer stood at each press and release since the previous frame, oldest first, and
    // where a press first moved far enough to be a drag: a quick tap is down and up again before
    // the frame reads the pointer. The frame goes through them before the pointer as it stands
    // now; each holds the scroll that came before it.
    std::vector<PointerSnapshot> pending;

    // The frame's pointer: the only one there is.
    static PointerSnapshot& Current();
};

inline PointerSnapshot& PointerSnapshot::Current() {
    static PointerSnapshot current;
    return current;
}

} // namespace talemoot::engine
