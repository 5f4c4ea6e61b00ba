#pragma once

#include "engine/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talemoot::engine {

// An image of given pixels, row by row from the top left. Clamped, a sample past an edge takes the
// edge's pixel; otherwise the image repeats.
struct Texture {
    std::string name;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Color> pixels;
    bool clamped = false;

    // A width × height texture of one colour; sizes below 1 give an empty one.
    static Texture Filled(std::string name, std::int32_t width, std::int32_t height, Color color);
    // The pixel at (x, y); outside the image, the nearest edge's.
    Color Pixel(std::int32_t x, std::int32_t y) const;
    void SetPixel(std::int32_t x, std::int32_t y, Color color);
};

// Textures are shared by the materials and images that show them and never change once shared.
using TextureRef = std::shared_ptr<const Texture>;

} // namespace talemoot::engine
