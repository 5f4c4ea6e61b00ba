#include "board/VisibleSquares.h"

#include <algorithm>

namespace talemoot {

void VisibleSquares::Reset(const engine::RectInt& newBounds) {
    bounds = newBounds.width > 0 && newBounds.height > 0 ? newBounds : engine::RectInt{};
    const auto size = static_cast<std::size_t>(std::int64_t{bounds.width} * bounds.height);
    entries.assign(size, SquareVisiblity{});
    present.assign(size, 0);
    count = 0;
}

void VisibleSquares::Add(engine::Vector2Int square, const SquareVisiblity& entry) {
    const std::int64_t x = std::int64_t{square.x} - bounds.x;
    const std::int64_t y = std::int64_t{square.y} - bounds.y;
    if (x < 0 || y < 0 || x >= bounds.width || y >= bounds.height) {
        return;
    }
    const auto at = static_cast<std::size_t>(y * bounds.width + x);
    count += present[at] != 0 ? 0u : 1u;
    entries[at] = entry;
    present[at] = 1;
}

void VisibleSquares::Assign(const engine::RectInt& newBounds, const std::vector<std::uint8_t>& flags,
                            LightLevel level, bool obscured) {
    bounds = newBounds.width > 0 && newBounds.height > 0 ? newBounds : engine::RectInt{};
    const auto size = static_cast<std::size_t>(std::int64_t{bounds.width} * bounds.height);
    entries.resize(size);
    present.resize(size);
    count = 0;
    const std::size_t given = std::min(size, flags.size());
    const SquareVisiblity none{};
    for (std::size_t i = 0; i < given; ++i) {
        const std::uint8_t flag = flags[i];
        const bool here = (flag & presentFlag) != 0;
        entries[i] = here ? SquareVisiblity{level, (flag & blocksFlag) != 0, obscured} : none;
        present[i] = here ? 1 : 0;
        count += here ? 1u : 0u;
    }
    std::fill(entries.begin() + static_cast<std::ptrdiff_t>(given), entries.end(), none);
    std::fill(present.begin() + static_cast<std::ptrdiff_t>(given), present.end(), 0);
}

void VisibleSquares::VisibleFlags(std::vector<std::uint8_t>& out) const {
    const auto size = static_cast<std::size_t>(std::int64_t{bounds.width} * bounds.height);
    out.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        out[i] = present[i] != 0 && entries[i].Visible() ? 1 : 0;
    }
}

} // namespace talemoot
