#pragma once

#include "play/Movement.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace talemoot::testing {

// A walk through the squares, one square of movement a step.
inline Movement Path(const std::vector<engine::Vector2Int>& squares) {
    std::vector<Movement> steps;
    for (const engine::Vector2Int square : squares) {
        Movement step;
        step.position = square;
        step.movesUsed = static_cast<int32_t>(steps.size());
        steps.push_back(step);
    }
    return Movement::Along(steps);
}

inline Movement Path(std::initializer_list<engine::Vector2Int> squares) {
    return Path(std::vector<engine::Vector2Int>(squares));
}

// The same walk, its last step marked as a dash or squeezed.
inline Movement EndingWith(const Movement& walk, bool dash, bool squeeze) {
    std::vector<Movement> steps;
    for (const Movement* step : walk.path.Steps()) {
        steps.push_back(*step);
    }
    steps.back().dash = dash;
    steps.back().squeeze = squeeze;
    return Movement::Along(steps);
}

// Along the row y = 0 from x = 0 to the last x.
inline Movement Row(int32_t lastX) {
    std::vector<engine::Vector2Int> squares;
    for (int32_t x = 0; x <= lastX; ++x) {
        squares.push_back({x, 0});
    }
    return Path(squares);
}

} // namespace talemoot::testing
