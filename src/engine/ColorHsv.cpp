/*
 * Converts between RGB and hue, saturation and value by splitting the hue circle into six equal
 * sectors.
 */
#include "engine/ColorHsv.h"

#include <algorithm>
#include <cmath>

namespace talemoot::engine {

Color HsvToColor(float h, float s, float v) {
    if (s <= 0) {
        return {v, v, v, 1};
    }
    // Hue wraps: 1.25 and -0.75 both act as 0.25, giving sixths 1.5, sector 1 and f 0.5.
    const float sixths = (h - std::floor(h)) * 6;
    const float sector = std::floor(sixths);
    const float f = sixths - sector;
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    // A tiny negative hue can round up to a full turn and give sector 6; the remainder takes it
    // back to red.
    switch (static_cast<int>(sector) % 6) {
    case 0:
        return {v, t, p, 1};
    case 1:
        return {q, v, p, 1};
    case 2:
        return {p, v, t, 1};
    case 3:
        return {p, q, v, 1};
    case 4:
        return {t, p, v, 1};
    default:
        return {v, p, q, 1};
    }
}

Hsv ColorToHsv(const Color& color) {
    const float most = std::max({color.r, color.g, color.b});
    const float least = std::min({color.r, color.g, color.b});
    const float delta = most - least;
    // Black has no largest component to divide by, so its saturation is set to 0.
    Hsv hsv{0, most > 0 ? delta / most : 0, most};
    if (delta <= 0) {
        return hsv;
    }
    float sixths = 0;
    if (most == color.r) {
        sixths = (color.g - color.b) / delta;
    } else if (most == color.g) {
        sixths = 2 + (color.b - color.r) / delta;
    } else {
        sixths = 4 + (color.r - color.g) / delta;
    }
    hsv.h = sixths / 6;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 sixths, and hue -1/12 becomes
    // 11/12.
    if (hsv.h < 0) {
        hsv.h += 1;
    }
    return hsv;
}

} // namespace talemoot::engine
