/*
 * Keeps a list of revision and square pairs in rising order, with `from` as the oldest revision it
 * can still answer for. Note appends and trims, and Since searches that list.
 */
#include "board/SquareChanges.h"

#include <algorithm>
#include <tuple>

namespace talemoot {

void SquareChanges::Reset(std::uint64_t revision) {
    changes.clear();
    from = revision;
}

void SquareChanges::Note(std::uint64_t revision, engine::Vector2Int square) {
    // With no room, each change counts as a reset.
    if (kept == 0) {
        Reset(revision);
        return;
    }
    if (changes.size() >= kept) {
        // The older half goes: a taker that keeps up is still told, one far behind is not.
        const auto dropped = static_cast<std::ptrdiff_t>(std::max<std::size_t>(kept / 2, 1));
        // With 256 kept, one per revision from 1, revisions 1 to 128 go and `from` becomes 128: a
        // taker at 128 needs only 129 onwards.
        from = changes[static_cast<std::size_t>(dropped - 1)].first;
        changes.erase(changes.begin(), changes.begin() + dropped);
    }
    changes.emplace_back(revision, square);
}

std::optional<std::vector<engine::Vector2Int>> SquareChanges::Since(std::uint64_t since,
                                                                    std::uint64_t now) const {
    std::vector<engine::Vector2Int> squares;
    if (since == now) {
        return squares;
    }
    if (since < from || since > now) {
        return std::nullopt;
    }
    const auto first =
        std::ranges::upper_bound(changes, since, {}, &std::pair<std::uint64_t, engine::Vector2Int>::first);
    for (auto each = first; each != changes.end(); ++each) {
        squares.push_back(each->second);
    }
    std::ranges::sort(squares, [](engine::Vector2Int a, engine::Vector2Int b) {
        return std::tie(a.x, a.y) < std::tie(b.x, b.y);
    });
    // unique removes only neighbours, so it relies on the sort above.
    squares.erase(std::unique(squares.begin(), squares.end()), squares.end());
    return squares;
}

} // namespace talemoot
