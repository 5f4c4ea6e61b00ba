/*
 * Builds, reads and writes images stored as one row-major list of colours, where pixel (x, y) sits
 * at y * width + x. Reads outside the image are pulled to the edge, writes outside it are dropped.
 */
#include "engine/Texture.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace talemoot::engine {

Texture Texture::Filled(std::string name, std::int32_t width, std::int32_t height, Color color) {
    Texture texture;
    texture.name = std::move(name);
    if (width < 1 || height < 1) {
        return texture;
    }
    texture.width = width;
    texture.height = height;
    // Widened before multiplying: 65536 × 65536 doesn't fit in 32 bits.
    texture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color);
    return texture;
}

Color Texture::Pixel(std::int32_t x, std::int32_t y) const {
    // Also guards the clamps below, which need a width and height of at least 1.
    if (pixels.empty()) {
        return Color::White();
    }
    // In a 4 × 3 image, (9, -1) reads (3, 0), which is index 3. The clamped flag plays no part
    // here.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

void Texture::SetPixel(std::int32_t x, std::int32_t y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
        color;
}

} // namespace talemoot::engine
