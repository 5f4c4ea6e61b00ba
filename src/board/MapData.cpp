/*
 * Turns a tile grid into bytes and back, and packs those bytes as gzip. Saving runs Encode and
 * then Compress; loading runs Decompress and then Decode. The width of a cell is not stored: both
 * directions derive it from the palette's size and must keep the same threshold. CellCount and
 * CellIndex fix the cell order that the map code fills and reads.
 */
#include "board/MapData.h"

#include "board/StreamExtensions.h"

#include <algorithm>
#include <limits>
#include <zlib.h>

namespace talemoot {

std::size_t MapGridData::CellCount(const engine::RectInt& bounds) {
    // Widened before the 1 is added, so sum and product are made in std::size_t. A width of 2 and
    // a height of 1 give 3 * 2 = 6 cells.
    return (static_cast<std::size_t>(bounds.width) + 1) * (static_cast<std::size_t>(bounds.height) + 1);
}

// The square must lie within the stored cells. With bounds at (0, 0), 2 wide and 1 high, square
// (1, 0) gives 1 * 2 + 0 = 2.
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
    // Index 0 means empty, so 255 texts need the indices 0 to 255 and fit one byte; a 256th needs
    // a second byte.
    const bool wide = grid.palette.size() >= 256;
    std::size_t at = out.size();
    out.resize(at + grid.cells.size() * (wide ? 2 : 1));
    for (const std::uint16_t cell : grid.cells) {
        out[at++] = static_cast<std::uint8_t>(cell);
        if (wide) {
            out[at++] = static_cast<std::uint8_t>(cell >> 8);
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
    // Testing the last value stands for all four, which counts on a short read making the later
    // ones fail too.
    if (!height) {
        error = "map data ends before its bounds";
        return std::nullopt;
    }
    if (*width < 0 || *height < 0) {
        error = "map data has a negative width or height";
        return std::nullopt;
    }
    constexpr std::int64_t intMax = std::numeric_limits<std::int32_t>::max();
    // Summed in 64 bits, where an x near the end of the int range cannot wrap.
    if (std::int64_t{*x} + *width + 1 > intMax || std::int64_t{*y} + *height + 1 > intMax) {
        error = "map data bounds run beyond the largest square";
        return std::nullopt;
    }
    // Tested before the cells are counted, so at most 513 * 513 = 263169 cells, or 526338 bytes
    // when wide, are asked for.
    if (*width > maxSide || *height > maxSide) {
        error = "map data is wider or higher than " + std::to_string(maxSide) + " squares";
        return std::nullopt;
    }
    grid.bounds = engine::RectInt{*x, *y, *width, *height};
    const std::size_t cells = MapGridData::CellCount(grid.bounds);
    const bool wide = *count >= 256;
    const auto block = reader.ReadBytes(cells * (wide ? 2 : 1));
    if (!block) {
        error = "map data cell block is longer than the data left";
        return std::nullopt;
    }
    if (wide) {
        grid.cells.resize(cells);
        for (std::size_t i = 0; i < cells; ++i) {
            // Low byte first, as Encode writes them: 44 and then 1 give 44 + 256 = 300.
            grid.cells[i] = static_cast<std::uint16_t>((*block)[2 * i] | ((*block)[2 * i + 1] << 8));
        }
    } else {
        grid.cells.resize(cells);
        const std::uint8_t* in = block->data();
        std::uint16_t* out = grid.cells.data();
        std::size_t i = 0;
        // In runs of a fixed length, which the compiler widens many at a time.
        for (; i + 16 <= cells; i += 16) {
            for (std::size_t j = 0; j < 16; ++j) {
                out[i + j] = in[i + j];
            }
        }
        for (; i < cells; ++i) {
            out[i] = in[i];
        }
    }
    // Indices are returned as stored; MapManager::DecodeInto skips those past the palette.
    return grid;
}

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> raw) {
    z_stream stream{};
    // 16 over the window bits asks for a gzip header and trailer.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case, so that one deflate call with Z_FINISH can take the whole input and
    // end the stream.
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

namespace {

// The gzip trailer's size of the data, held to what the stream could hold and to the cap: the
// first size of the buffer, which grows when the trailer said too little.
std::size_t FirstGuess(std::span<const std::uint8_t> gzip) {
    std::size_t stated = 0;
    // A gzip stream has at least a 10-byte header and an 8-byte trailer, whose last four bytes are
    // the size, low byte first.
    if (gzip.size() >= 18) {
        for (std::size_t i = 0; i < 4; ++i) {
            stated |= std::size_t{gzip[gzip.size() - 4 + i]} << (8 * i);
        }
    }
    // Deflate packs at most a little over a thousand bytes into one.
    const std::size_t packed = gzip.size() * 1032 + 64;
    // The 64 added to packed keeps the upper limit from falling below the lower, as std::clamp
    // requires. A 100-byte stream that states 1 GB gets 100 * 1032 + 64 = 103264 bytes.
    return std::clamp<std::size_t>(stated, 64, std::min(packed, maxDecompressed + 1));
}

} // namespace

std::optional<std::vector<std::uint8_t>> Decompress(std::span<const std::uint8_t> gzip, std::string& error) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) {
        error = "map data: the decompressor did not start";
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(gzip.data());
    stream.avail_in = static_cast<uInt>(gzip.size());
    std::vector<std::uint8_t> out(FirstGuess(gzip));
    std::size_t produced = 0;
    int result = Z_OK;
    // Z_OK means there is more to do. When the input runs out early, inflate can make no progress
    // and returns Z_BUF_ERROR, which ends the loop.
    while (result == Z_OK) {
        if (produced == out.size()) {
            // The one byte past the cap lets larger data show itself: exactly maxDecompressed
            // bytes pass, and one more fails the test below.
            out.resize(std::min(out.size() * 2, maxDecompressed + 1));
        }
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        result = inflate(&stream, Z_NO_FLUSH);
        produced = out.size() - stream.avail_out;
        if (produced > maxDecompressed) {
            inflateEnd(&stream);
            error = "map data is larger than 16 MiB once decompressed";
            return std::nullopt;
        }
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        error = result == Z_BUF_ERROR ? "map data ends early" : "map data is not a valid gzip stream";
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

} // namespace MapData
} // namespace talemoot
