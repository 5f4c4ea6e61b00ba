#pragma once

#include "engine/Vector.h"

#include <cstdint>
#include <vector>

namespace talemoot {

// One square the movement tool found a creature can reach, with the way there.
struct Movement {
    engine::Vector2Int position{0, 0};
    // The steps from the start square (first) to this square (last, this movement itself). A
    // step's own way there is the steps up to it, so the steps keep no path of their own.
    std::vector<Movement> path;
    // Squares of movement spent from the start to here.
    int32_t movesUsed = 0;
    // Reaching it takes a dash, the creature's action.
    bool dash = false;
    // The creature is squeezed on it.
    bool squeeze = false;
    bool difficult = false;
    bool canStop = true;

    // The last of the steps, with the steps as its path.
    static Movement Along(std::vector<Movement> steps) {
        Movement destination = steps.empty() ? Movement{} : steps.back();
        destination.path = std::move(steps);
        for (Movement& step : destination.path) {
            step.path.clear();
        }
        return destination;
    }
};

} // namespace talemoot
