#include "board/MapData.h"

#include "board/StreamExtensions.h"

#include <array>
#include <limits>
#include <zlib.h>

namespace talemoot {

std::size_t MapGridData::CellCount(const engine::RectInt& bounds) {
    return (static_cast<std::size_t>(bounds.width) + 1) * (static_cast<std::size_t>(bounds.height) + 1);
}

std::size_t MapGridData::CellIndex(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(x - bounds.x) * (static_cast<std::size_t>(bounds.height) + 1) +
           static_cast<std::size_t>(y - bounds.y);
}

namespace MapData {

std::vector<std::uint8_t> Encode(const MapGridData& grid) {
    std::vector<std::uint8_t> out;
    StreamExtensions::Write(out, static_cast<std::uint16_t>(grid.palette.size()));
    for (const std::string& text : grid.palette) {
        StreamExtensions::WriteWithSize(out, text);
    }
    StreamExtensions::Write(out, grid.bounds.x);
    StreamExtensions::Write(out, grid.bounds.y);
    StreamExtensions::Write(out, grid.bounds.width);
    StreamExtensions::Write(out, grid.bounds.height);
    const bool wide = grid.palette.size() >= 256;
    out.reserve(out.size() + grid.cells.size() * (wide ? 2 : 1));
    for (const std::uint16_t cell : grid.cells) {
        if (wide) {
            StreamExtensions::Write(out, cell);
        } else {
            out.push_back(static_cast<std::uint8_t>(cell));
        }
    }
    return out;
}

std::optional<MapGridData> Decode(std::span<const std::uint8_t> raw, std::string& error) {
    StreamExtensions::Reader reader(raw);
    const auto count = reader.ReadUshort();
    if (!count) {
        error = "map data ends before its palette";
        return std::nullopt;
    }
    MapGridData grid;
    for (std::uint16_t i = 0; i < *count; ++i) {
        auto text = reader.ReadString();
        if (!text) {
            error = "map data palette entry " + std::to_string(i + 1) + " is longer than the data left";
            return std::nullopt;
        }
        grid.palette.push_back(std::move(*text));
    }
    const auto x = reader.ReadInt();
    const auto y = reader.ReadInt();
    const auto width = reader.ReadInt();
    const auto height = reader.ReadInt();
    if (!height) {
        error = "map data ends before its bounds";
        return std::nullopt;
    }
    if (*width < 0 || *height < 0) {
        error = "map data has a negative width or height";
        return std::nullopt;
    }
    constexpr std::int64_t intMax = std::numeric_limits<std::int32_t>::max();
    if (std::int64_t{*x} + *width + 1 > intMax || std::int64_t{*y} + *height + 1 > intMax) {
        error = "map data bounds run beyond the largest square";
        return std::nullopt;
    }
    if (*width > maxSide || *height > maxSide) {
        error = "map data is wider or higher than " + std::to_string(maxSide) + " squares";
        return std::nullopt;
    }
    grid.bounds = engine::RectInt{*x, *y, *width, *height};
    const std::size_t cells = MapGridData::CellCount(grid.bounds);
    const bool wide = *count >= 256;
    if (cells * (wide ? 2 : 1) > reader.Left()) {
        error = "map data cell block is longer than the data left";
        return std::nullopt;
    }
    grid.cells.resize(cells);
    for (std::uint16_t& cell : grid.cells) {
        cell = wide ? *reader.ReadUshort() : *reader.ReadByte();
    }
    return grid;
}

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> raw) {
    z_stream stream{};
    // 16 over the window bits asks for a gzip header and trailer.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(raw.size())) + 32);
    stream.next_in = const_cast<Bytef*>(raw.data());
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> gzip, std::string& error) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) {
        error = "map data: the decompressor did not start";
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(gzip.data());
    stream.avail_in = static_cast<uInt>(gzip.size());
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 64 * 1024> chunk{};
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - stream.avail_out;
        if (out.size() + produced > maxDecompressed) {
            inflateEnd(&stream);
            error = "map data is larger than 16 MiB once decompressed";
            return std::nullopt;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
        if (result == Z_BUF_ERROR && produced > 0) {
            result = Z_OK;
        }
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        error = result == Z_BUF_ERROR ? "map data ends early" : "map data is not a valid gzip stream";
        return std::nullopt;
    }
    return out;
}

} // namespace MapData
} // namespace talemoot
