#pragma once

#include "engine/Color.h"

namespace talemoot::engine {

// Hue, saturation and value, each 0 to 1; hue 0 (and 1) is red.
struct Hsv {
    float h = 0;
    float s = 0;
    float v = 0;
};

// Opaque; in single precision, so every device gets the same colour.
Color HsvToColor(float h, float s, float v);
// The colour's alpha is left out; a grey has hue and saturation 0.
Hsv ColorToHsv(const Color& color);

} // namespace talemoot::engine
