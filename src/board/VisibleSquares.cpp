#include "board/VisibleSquares.h"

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

} // namespace talemoot
