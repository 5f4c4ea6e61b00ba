#include "board/TexturePatterns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace talemoot::TexturePatterns {
namespace {

constexpr std::int32_t side = 64;

engine::Color Grey(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    return {value, value, value, 1};
}

// A repeatable wobble from 0 to 1 for whole-number coordinates.
float Noise(std::int32_t x, std::int32_t y) {
    auto h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

template <typename Shade> engine::TextureRef Drawn(std::string name, Shade shade) {
    engine::Texture texture = engine::Texture::Filled(std::move(name), side, side, engine::Color::White());
    for (std::int32_t y = 0; y < side; ++y) {
        for (std::int32_t x = 0; x < side; ++x) {
            texture.SetPixel(x, y, Grey(shade(x, y)));
        }
    }
    return std::make_shared<const engine::Texture>(std::move(texture));
}

// Four boards a row, each a quarter high, their ends staggered from row to row.
float Planks(std::int32_t x, std::int32_t y) {
    const std::int32_t board = y / 16;
    const std::int32_t along = (x + board * 24) % side;
    if (y % 16 == 0 || along == 0) {
        return 0.45f;
    }
    const float grain = 0.06f * std::sin(static_cast<float>(y) * 1.7f + static_cast<float>(board) * 2.3f);
    return 0.86f + grain + 0.08f * (Noise(along / 8, board) - 0.5f);
}

// Stones in a grid of 16-pixel cells, every other row shifted by half a cell, dark mortar between.
float Cobbles(std::int32_t x, std::int32_t y) {
    const std::int32_t row = y / 16;
    const std::int32_t shifted = (x + (row % 2) * 8) % side;
    const float dx = static_cast<float>(shifted % 16) - 7.5f;
    const float dy = static_cast<float>(y % 16) - 7.5f;
    const float distance = std::sqrt(dx * dx + dy * dy) / 7.5f;
    if (distance > 1.0f) {
        return 0.4f;
    }
    const float stone = 0.8f + 0.12f * (Noise(shifted / 16, row) - 0.5f);
    return stone - 0.2f * distance * distance;
}

// Squares of 16 pixels, alternately of three upright and three lying strands.
float Weave(std::int32_t x, std::int32_t y) {
    const bool upright = ((x / 16) + (y / 16)) % 2 == 0;
    const std::int32_t across = upright ? x % 16 : y % 16;
    const std::int32_t strand = across % 5;
    if (strand == 0 || across == 15) {
        return 0.5f;
    }
    return upright ? 0.88f : 0.78f;
}

// Rows of 8-pixel-high scales 16 wide, each row's scales between those of the row above, lit at the
// top of each scale and dark at its rim.
float Scales(std::int32_t x, std::int32_t y) {
    const std::int32_t row = y / 8;
    const std::int32_t shifted = (x + (row % 2) * 8) % side;
    const float dx = static_cast<float>(shifted % 16) - 7.5f;
    const float dy = static_cast<float>(y % 8);
    const float distance = std::sqrt(dx * dx + dy * dy) / 9.0f;
    if (distance > 1.0f) {
        // The lower half of the scale above shows here.
        return 0.6f;
    }
    return 0.95f - 0.35f * distance;
}

} // namespace

engine::TextureRef Make(std::string_view pattern) {
    if (pattern == "planks") {
        return Drawn("planks", Planks);
    }
    if (pattern == "cobbles") {
        return Drawn("cobbles", Cobbles);
    }
    if (pattern == "weave") {
        return Drawn("weave", Weave);
    }
    if (pattern == "scales") {
        return Drawn("scales", Scales);
    }
    return nullptr;
}

} // namespace talemoot::TexturePatterns
