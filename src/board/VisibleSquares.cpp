#include "board/VisibleSquares.h"

#include <algorithm>

namespace talemoot {

void VisibleSquares::Reset(const engine::RectInt& newBounds) {
    bounds = newBounds.width > 0 && newBounds.height > 0 ? newBounds : engine::RectInt{};
    cells.assign(static_cast<std::size_t>(std::int64_t{bounds.width} * bounds.height), Cell{});
    count = 0;
}

void VisibleSquares::Add(engine::Vector2Int square, const SquareVisiblity& entry) {
    const std::int64_t x = std::int64_t{square.x} - bounds.x;
    const std::int64_t y = std::int64_t{square.y} - bounds.y;
    if (x < 0 || y < 0 || x >= bounds.width || y >= bounds.height) {
        return;
    }
    Cell& cell = cells[static_cast<std::size_t>(y * bounds.width + x)];
    count += cell.present ? 0 : 1;
    cell = {entry, true};
}

void VisibleSquares::Assign(const engine::RectInt& newBounds, const std::vector<std::uint8_t>& flags,
                            LightLevel level, bool obscured) {
    bounds = newBounds.width > 0 && newBounds.height > 0 ? newBounds : engine::RectInt{};
    const auto size = static_cast<std::size_t>(std::int64_t{bounds.width} * bounds.height);
    cells.resize(size);
    count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t flag = i < flags.size() ? flags[i] : 0;
        const bool present = (flag & presentFlag) != 0;
        cells[i] = {{present ? level : LightLevel::darkness, (flag & blocksFlag) != 0 && present,
                     !present || obscured},
                    present};
        count += present ? 1 : 0;
    }
}

void VisibleSquares::VisibleFlags(std::vector<std::uint8_t>& out) const {
    out.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        out[i] = cells[i].present && cells[i].entry.Visible() ? 1 : 0;
    }
}

} // namespace talemoot
