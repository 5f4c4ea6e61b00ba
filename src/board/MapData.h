#pragma once

#include "engine/RectInt.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace talemoot {

// The tile grid as the map data stores it: each distinct tile text once, the bounds, and one
// palette index per cell (0 empty, k the k-th text). The cells run over x from the bounds' x to
// x + width, both included (outer), and y likewise (inner): one column and one row beyond the
// bounds, always empty, are stored too.
struct MapGridData {
    std::vector<std::string> palette;
    engine::RectInt bounds;
    std::vector<std::uint16_t> cells;

    // The cell block's length for the bounds.
    static std::size_t CellCount(const engine::RectInt& bounds);
    std::size_t CellIndex(std::int32_t x, std::int32_t y) const;
};

// Map data: the grid's bytes (little-endian) in one gzip stream. Map data comes from other
// devices, so every length and size is checked against the bytes there before anything is
// made from it.
namespace MapData {

// Decompressing stops past this many bytes.
inline constexpr std::size_t maxDecompressed = std::size_t{16} << 20;
// Far above the edit limit; a side beyond it is refused.
inline constexpr std::int64_t maxSide = 512;

// The grid's bytes before compression; the palette must have fewer than 65536 texts.
std::vector<std::uint8_t> Encode(const MapGridData& grid);
// No value, and the reason in error, for bytes that do not hold a whole grid.
std::optional<MapGridData> Decode(std::span<const std::uint8_t> raw, std::string& error);

// One gzip stream at the best compression.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> raw);
// No value, and the reason in error, for bytes that are not a whole gzip stream or that grow
// beyond maxDecompressed.
std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> gzip, std::string& error);

} // namespace MapData
} // namespace talemoot
