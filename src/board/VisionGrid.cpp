#include "board/VisionGrid.h"

#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "board/VisibleSquares.h"

#include <algorithm>
#include <limits>

namespace talemoot {
namespace {

// The part of the rectangle inside the bounds, as x and y ranges; empty ranges when none.
struct Clipped {
    int64_t xMin;
    int64_t yMin;
    int64_t xEnd;
    int64_t yEnd;
};

Clipped Clip(const engine::RectInt& rect, const engine::RectInt& bounds) {
    return {std::max<int64_t>(rect.x, bounds.x), std::max<int64_t>(rect.y, bounds.y),
            std::min<int64_t>(int64_t{rect.x} + rect.width, int64_t{bounds.x} + bounds.width),
            std::min<int64_t>(int64_t{rect.y} + rect.height, int64_t{bounds.y} + bounds.height)};
}

// Widens the extent to the placements' squares.
template <typename Extent> void Take(Extent& extent, const std::vector<ModelManager::Placement>& placements) {
    for (const ModelManager::Placement& each : placements) {
        extent.xMin = extent.any ? std::min(extent.xMin, each.square.x) : each.square.x;
        extent.yMin = extent.any ? std::min(extent.yMin, each.square.y) : each.square.y;
        extent.xMax = extent.any ? std::max(extent.xMax, each.square.x) : each.square.x;
        extent.yMax = extent.any ? std::max(extent.yMax, each.square.y) : each.square.y;
        extent.any = true;
    }
}

bool TableSeenIn(const VisibleSquares& table, const engine::RectInt& footprint) {
    return table.AnyInRange(footprint, 0, [](const SquareVisiblity& entry) { return entry.Visible(); });
}

} // namespace

void VisionGrid::Update(const ModelManager* models, const MapManager* maps) {
    bool placed = false;
    if (models == nullptr || models != squaresOf || models->MapRevision() != squaresRevision) {
        const engine::RectInt before = bounds;
        TakeSquares(models);
        placed = bounds != before;
    }
    const std::uint64_t piecesNow = maps != nullptr ? maps->PiecesRevision() : 0;
    if (maps == nullptr || piecesNow != piecesRevision || maps != piecesOf) {
        piecesRevision = piecesNow;
        piecesOf = maps;
        pieces.clear();
        if (maps != nullptr) {
            TakePieces(*maps);
        }
        placed = true;
    }
    if (placed) {
        PlacePieces();
    }
}

void VisionGrid::TakeSquares(const ModelManager* models) {
    squaresOf = models;
    squaresRevision = models != nullptr ? models->MapRevision() : 0;
    standing.clear();
    if (models == nullptr) {
        bounds = {};
        tileFlags.clear();
        return;
    }
    const auto& tiles = models->TilePlacements();
    const auto& entities = models->EntityPlacements();
    if (models != tileExtentOf || models->TilesRevision() != tileExtentRevision) {
        // The tiles are far more than the entities and change seldom: their extent is kept.
        tileExtentOf = models;
        tileExtentRevision = models->TilesRevision();
        tileExtent = {};
        Take(tileExtent, tiles);
    }
    Extent extent = tileExtent;
    Take(extent, entities);
    const int64_t width = int64_t{extent.xMax} - extent.xMin + 1;
    const int64_t height = int64_t{extent.yMax} - extent.yMin + 1;
    if (!extent.any || width > std::numeric_limits<int32_t>::max() ||
        height > std::numeric_limits<int32_t>::max()) {
        bounds = {};
        tileFlags.clear();
        baseFlags.clear();
        return;
    }
    const engine::RectInt now{extent.xMin, extent.yMin, static_cast<int32_t>(width),
                              static_cast<int32_t>(height)};
    if (now != bounds || models->TilesRevision() != tilesRevision || baseFlags.empty()) {
        // A tile's sight-blocking comes from its template and changes only with the tile, which
        // takes the tiles again; an entity's may change with any record.
        bounds = now;
        tilesRevision = models->TilesRevision();
        baseFlags.assign(static_cast<std::size_t>(width * height), 0);
        for (const ModelManager::Placement& each : tiles) {
            std::uint8_t& flag = baseFlags[Index(each.square.x, each.square.y)];
            flag |= VisibleSquares::presentFlag;
            if (each.thing->ObscuresVision()) {
                flag |= VisibleSquares::blocksFlag;
            }
        }
    }
    tileFlags = baseFlags;
    for (const ModelManager::Placement& each : entities) {
        const std::size_t at = Index(each.square.x, each.square.y);
        tileFlags[at] |= VisibleSquares::presentFlag;
        standing.push_back({at, each.thing});
    }
}

void VisionGrid::TakePieces(const MapManager& maps) {
    for (MapPiece* piece : maps.CurrentPieces()) {
        pieces.push_back({piece, piece->RectInt()});
    }
}

void VisionGrid::PlacePieces() {
    shown.clear();
    shownSquares.clear();
    const std::size_t squares = tileFlags.size();
    overStart.assign(squares + 1, 0);
    piecesOver.clear();
    if (squares == 0) {
        return;
    }
    const auto eachSquare = [this](const Piece& each, auto&& f) {
        const Clipped inside = Clip(each.footprint, bounds);
        for (int64_t y = inside.yMin; y < inside.yEnd; ++y) {
            for (int64_t x = inside.xMin; x < inside.xEnd; ++x) {
                f(Index(static_cast<int32_t>(x), static_cast<int32_t>(y)));
            }
        }
    };
    for (const Piece& each : pieces) {
        eachSquare(each, [this](std::size_t at) { ++overStart[at + 1]; });
    }
    for (std::size_t i = 0; i < squares; ++i) {
        overStart[i + 1] += overStart[i];
    }
    piecesOver.resize(overStart[squares]);
    std::vector<std::uint32_t> next(overStart.begin(), overStart.end() - 1);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        eachSquare(pieces[i],
                   [&](std::size_t at) { piecesOver[next[at]++] = static_cast<std::uint32_t>(i); });
    }
}

const std::vector<std::uint8_t>& VisionGrid::Flags() {
    flags = tileFlags;
    for (const Standing& each : standing) {
        if (each.thing->ObscuresVision()) {
            flags[each.square] |= VisibleSquares::blocksFlag;
        }
    }
    return flags;
}

void VisionGrid::ShowPieces(const VisibleSquares& table) {
    const bool aligned = table.Bounds() == bounds && !tileFlags.empty();
    seen.clear();
    if (aligned) {
        table.VisibleIndices(seen);
    }
    if (!aligned || shown.size() != tileFlags.size()) {
        for (const Piece& each : pieces) {
            each.piece->SetActive(TableSeenIn(table, each.footprint));
        }
        shown.clear();
        if (aligned) {
            shown.assign(tileFlags.size(), 0);
        }
    } else {
        // Only the squares seen now or at the last showing can have changed: the pieces over
        // those whose sight did are touched.
        const auto touch = [&](std::uint32_t square) {
            for (std::uint32_t k = overStart[square]; k < overStart[square + 1]; ++k) {
                const Piece& each = pieces[piecesOver[k]];
                each.piece->SetActive(TableSeenIn(table, each.footprint));
            }
        };
        constexpr std::uint8_t before = 1;
        constexpr std::uint8_t now = 2;
        for (const std::uint32_t square : seen) {
            shown[square] |= now;
        }
        for (const std::uint32_t square : seen) {
            if ((shown[square] & before) == 0) {
                touch(square);
            }
        }
        for (const std::uint32_t square : shownSquares) {
            if ((shown[square] & now) == 0) {
                touch(square);
            }
            shown[square] = 0;
        }
    }
    for (const std::uint32_t square : seen) {
        shown[square] = 1;
    }
    shownSquares.swap(seen);
}

bool VisionGrid::SeenIn(const engine::RectInt& footprint) const {
    if (footprint.width == 1 && footprint.height == 1) {
        // Most things stand on one square.
        const int64_t x = int64_t{footprint.x} - bounds.x;
        const int64_t y = int64_t{footprint.y} - bounds.y;
        return x >= 0 && y >= 0 && x < bounds.width && y < bounds.height &&
               shown[static_cast<std::size_t>(y * bounds.width + x)] != 0;
    }
    const Clipped inside = Clip(footprint, bounds);
    for (int64_t y = inside.yMin; y < inside.yEnd; ++y) {
        for (int64_t x = inside.xMin; x < inside.xEnd; ++x) {
            if (shown[Index(static_cast<int32_t>(x), static_cast<int32_t>(y))] != 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace talemoot
