#pragma once

namespace talemoot::engine {

// A rectangle in floats: x, y is its corner with the smallest coordinates (the lower-left
// corner on the map, the top-left corner on the screen, where y grows downwards).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace talemoot::engine
