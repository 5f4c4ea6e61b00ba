#pragma once

#include "engine/Color.h"

#include <vector>

namespace talemoot {

// Two colours that bound a random colour in hue, saturation and value. Filled from scene
// content.
struct ColorRange {
    engine::Color color1;
    engine::Color color2;

    // A random colour between color1 and color2, alpha 1.
    engine::Color Random() const;
};

// A choice of colour ranges, one drawn for each colour.
struct ColorRanges {
    std::vector<ColorRange> ranges;

    // A random colour of a randomly drawn range; no ranges is a programming error
    // (std::out_of_range).
    engine::Color Random() const;
};

} // namespace talemoot
