#pragma once

#include "engine/Vector.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace talemoot {

// The squares a grid changed at each of its revisions, kept for whoever took the grid at an
// earlier revision and needs only what changed since. The last few are kept: for a taker further
// behind, and after a change of the whole grid, it cannot tell, and the taker takes the whole
// grid again.
class SquareChanges {
public:
    // Nothing from before the revision can be told.
    explicit SquareChanges(std::uint64_t revision = 0)
        : from(revision) {}
    // Nothing from before the revision can be told: the whole grid changed then.
    void Reset(std::uint64_t revision);
    // The square changed at the revision, which is later than every one noted before.
    void Note(std::uint64_t revision, engine::Vector2Int square);
    // The squares changed after the revision `since`, each once, ordered by x then y; none when
    // it cannot tell. `now` is the grid's revision now.
    std::optional<std::vector<engine::Vector2Int>> Since(std::uint64_t since, std::uint64_t now) const;

    // How many changes are kept.
    std::size_t kept = 256;

private:
    std::vector<std::pair<std::uint64_t, engine::Vector2Int>> changes;
    std::uint64_t from;
};

} // namespace talemoot
