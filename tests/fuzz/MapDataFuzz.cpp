#include "FuzzInput.h"
#include "board/MapData.h"

#include <algorithm>
#include <span>
#include <string>

// Map data from a peer: the input as the grid's bytes, and as a gzip stream. A grid that reads
// writes back as the bytes it was read from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talemoot;
    const std::span<const std::uint8_t> input(data, size);
    std::string error;
    if (const auto grid = MapData::Decode(input, error)) {
        fuzz::Check(grid->cells.size() == MapGridData::CellCount(grid->bounds),
                    "one cell per square and edge");
        fuzz::Check(grid->bounds.width <= MapData::maxSide && grid->bounds.height <= MapData::maxSide,
                    "no side beyond the limit");
        const auto written = MapData::Encode(*grid);
        fuzz::Check(written.size() <= size && std::ranges::equal(written, input.first(written.size())),
                    "the grid writes back as it was read");
    } else {
        fuzz::Check(!error.empty(), "a refusal says why");
    }
    if (const auto raw = MapData::Decompress(input, error)) {
        fuzz::Check(raw->size() <= MapData::maxDecompressed, "decompression stops at its cap");
    }
    return 0;
}
