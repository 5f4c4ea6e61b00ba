/*
 * Caches what each square of the map holds and shows or hides the tile pieces by what the vision
 * table says is visible. Update compares revisions and retakes the square flags first, then the
 * pieces, whose per-square lists are indexed by the bounds the squares gave. Flags then adds the
 * entities' current sight-blocking to the cached flags, and ShowPieces reads the finished table,
 * touching only pieces over squares whose sight changed where it can. SeenIn answers from the
 * squares recorded by that last showing. An empty shown vector means nothing is known yet and
 * makes the next showing go through every piece.
 */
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

// Works in 64 bits so that position plus size cannot overflow. A rectangle at x -2 of width 5
// against bounds from 0 to 10 gives 0 to 3; one outside gives an end at or before its start, which
// the callers' loops skip.
Clipped Clip(const engine::RectInt& rect, const engine::RectInt& bounds) {
    return {std::max<int64_t>(rect.x, bounds.x), std::max<int64_t>(rect.y, bounds.y),
            std::min<int64_t>(int64_t{rect.x} + rect.width, int64_t{bounds.x} + bounds.width),
            std::min<int64_t>(int64_t{rect.y} + rect.height, int64_t{bounds.y} + bounds.height)};
}

// The lowest and highest x and y of some placements' squares.
struct Extent {
    bool any = false;
    int32_t xMin = 0;
    int32_t yMin = 0;
    int32_t xMax = 0;
    int32_t yMax = 0;
};

// Widens the extent to the placements' squares.
void Take(Extent& extent, const std::vector<ModelManager::Placement>& placements) {
    for (const ModelManager::Placement& each : placements) {
        // The first square sets the extent outright; taking the minimum with the default 0 would
        // stretch it to the origin.
        extent.xMin = extent.any ? std::min(extent.xMin, each.square.x) : each.square.x;
        extent.yMin = extent.any ? std::min(extent.yMin, each.square.y) : each.square.y;
        extent.xMax = extent.any ? std::max(extent.xMax, each.square.x) : each.square.x;
        extent.yMax = extent.any ? std::max(extent.yMax, each.square.y) : each.square.y;
        extent.any = true;
    }
}

// Range 0 tests just the footprint's own squares. Reading through AnyInRange also applies lights
// still queued in the table.
bool TableSeenIn(const VisibleSquares& table, const engine::RectInt& footprint) {
    return table.AnyInRange(footprint, 0, [](const SquareVisiblity& entry) { return entry.Visible(); });
}

} // namespace

void VisionGrid::Update(const ModelManager* models, const MapManager* maps) {
    bool placed = false;
    if (models == nullptr || models != squaresOf || models->MapRevision() != squaresRevision) {
        const engine::RectInt before = bounds;
        TakeSquares(models);
        // Unchanged bounds keep every index valid, so the lists of pieces over each square can
        // stay even though the flags were retaken.
        placed = bounds != before;
    }
    const std::uint64_t piecesNow = maps != nullptr ? maps->PiecesRevision() : 0;
    if (maps == nullptr || piecesNow != piecesRevision || maps != piecesOf) {
        // Has to run before piecesRevision is overwritten, since it asks for the changes since the
        // old one. It is skipped when the bounds moved, because the lists are then laid out for
        // the old rectangle.
        const bool retaken = !placed && maps != nullptr && maps == piecesOf && RetakePieces(*maps);
        piecesRevision = piecesNow;
        piecesOf = maps;
        if (!retaken) {
            pieces.clear();
            // The free slots index into pieces and would point past its end once it is emptied.
            freeSlots.clear();
            if (maps != nullptr) {
                TakePieces(*maps);
            }
            placed = true;
        }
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
    const auto& entities = models->EntityPlacements();
    Extent extent;
    if (const auto& corners = models->TileCorners()) {
        // The tiles' corners seed the extent, so only the entities have to be walked to widen it.
        extent = {true, corners->low.x, corners->low.y, corners->high.x, corners->high.y};
    }
    Take(extent, entities);
    // Both ends are inclusive: x from -3 to 4 is 8 squares. In 64 bits even the full 32-bit range
    // gives a correct width for the check below.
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
    if (now != bounds || models != tilesOf || baseFlags.empty()) {
        bounds = now;
        // Empty base flags tell TakeTileFlags to take every tile; the old ones are indexed for
        // another rectangle or come from another manager.
        baseFlags.clear();
    }
    TakeTileFlags(*models);
    // baseFlags stays free of entities, so one that has moved away leaves no mark on its old
    // square the next time.
    tileFlags = baseFlags;
    for (const ModelManager::Placement& each : entities) {
        const std::size_t at = Index(each.square.x, each.square.y);
        tileFlags[at] |= VisibleSquares::presentFlag;
        // Only the square and the entity are kept; whether it blocks sight is asked anew in Flags.
        standing.push_back({at, each.thing});
    }
}

void VisionGrid::TakeTileFlags(const ModelManager& models) {
    // A tile's sight-blocking comes from its template and changes only with the tile; an
    // entity's may change with any record.
    const auto flagOf = [](const GenericEntity& tile) {
        return static_cast<std::uint8_t>(VisibleSquares::presentFlag |
                                         (tile.ObscuresVision() ? VisibleSquares::blocksFlag : 0));
    };
    // Uses the revision of the last taking, so it must come before tilesRevision is updated. No
    // value means that every tile is taken.
    const auto changed = !baseFlags.empty() ? models.TilesChangedSince(tilesRevision) : std::nullopt;
    const auto inside = [this](engine::Vector2Int square) {
        return bounds.Contains(square);
    };
    tilesOf = &models;
    tilesRevision = models.TilesRevision();
    // A changed square outside the bounds has no index here, so the whole set is taken instead.
    if (changed && std::ranges::all_of(*changed, inside)) {
        for (const engine::Vector2Int square : *changed) {
            std::uint8_t& flag = baseFlags[Index(square.x, square.y)];
            // Built again from zero, so a square whose tile was removed loses its flags. Several
            // tiles combine: a plain one gives 1, a blocking one 3, together 3.
            flag = 0;
            const auto found = models.EntitiesMap().find(square);
            if (found == models.EntitiesMap().end()) {
                continue;
            }
            for (const GenericEntity* thing : found->second) {
                // Other things on the square are left to TakeSquares, which marks them in
                // tileFlags only.
                if (dynamic_cast<const MapPiece*>(thing) != nullptr) {
                    flag |= flagOf(*thing);
                }
            }
        }
        return;
    }
    baseFlags.assign(static_cast<std::size_t>(int64_t{bounds.width} * bounds.height), 0);
    for (const ModelManager::Placement& each : models.TilePlacements()) {
        baseFlags[Index(each.square.x, each.square.y)] |= flagOf(*each.thing);
    }
}

void VisionGrid::TakePieces(const MapManager& maps) {
    for (MapPiece* piece : maps.CurrentPieces()) {
        // The footprint is stored so that Unlink later walks the same squares as Link did, without
        // asking the piece.
        pieces.push_back({piece, piece->RectInt()});
    }
}

bool VisionGrid::RetakePieces(const MapManager& maps) {
    const auto changed = tileFlags.empty() ? std::nullopt : maps.PiecesChangedSince(piecesRevision);
    // Everything is checked before anything is altered, so a false return leaves the lists whole
    // for the full rebuild in Update. Without tile flags there are no lists to patch.
    if (!changed || !std::ranges::all_of(*changed, [&](engine::Vector2Int square) {
            const MapPiece* piece = maps.Get(Square(square));
            return bounds.Contains(square) && (piece == nullptr || piece->RectInt().Position() == square);
        })) {
        return false;
    }
    // A piece taken from one square may be put on another: all are taken off first. The piece of
    // a square is the one whose footprint starts there.
    for (const engine::Vector2Int square : *changed) {
        std::uint32_t at = firstOver[Index(square.x, square.y)];
        while (at != none) {
            // Copied because Unlink puts the entry on the free list; its next index stays good, as
            // entries are reused only by Link, further down.
            const Over entry = over[at];
            // A piece two squares wide at (3, 4) is also listed over (4, 4), but a change there
            // does not take it off.
            if (pieces[entry.piece].footprint.Position() == square) {
                Unlink(entry.piece);
            }
            at = entry.next;
        }
    }
    for (const engine::Vector2Int square : *changed) {
        if (MapPiece* piece = maps.Get(Square(square))) {
            std::uint32_t slot = static_cast<std::uint32_t>(pieces.size());
            // Slots are reused rather than erased, since the lists refer to pieces by position and
            // erasing would shift them.
            if (!freeSlots.empty()) {
                slot = freeSlots.back();
                freeSlots.pop_back();
                pieces[slot] = {piece, piece->RectInt()};
            } else {
                pieces.push_back({piece, piece->RectInt()});
            }
            Link(slot);
            // The new piece needs its state set even when the sight of its squares did not change.
            fresh.push_back(slot);
        }
    }
    return true;
}

void VisionGrid::PlacePieces() {
    // Emptying shown makes the next ShowPieces go through every piece, which is why fresh can be
    // emptied as well.
    shown.clear();
    shownSquares.clear();
    fresh.clear();
    over.clear();
    freeOver.clear();
    firstOver.assign(tileFlags.size(), none);
    if (tileFlags.empty()) {
        return;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Slots left free by Unlink stay in the vector and are passed over.
        if (pieces[i].piece != nullptr) {
            Link(static_cast<std::uint32_t>(i));
        }
    }
}

void VisionGrid::Link(std::uint32_t piece) {
    const Clipped inside = Clip(pieces[piece].footprint, bounds);
    for (int64_t y = inside.yMin; y < inside.yEnd; ++y) {
        for (int64_t x = inside.xMin; x < inside.xEnd; ++x) {
            std::uint32_t& first = firstOver[Index(static_cast<int32_t>(x), static_cast<int32_t>(y))];
            // The new entry goes to the head of the square's list: with the head at 4 and 7
            // entries in use, it is stored at 7 with next 4, and the head becomes 7.
            Over entry{piece, first};
            if (!freeOver.empty()) {
                first = freeOver.back();
                freeOver.pop_back();
                over[first] = entry;
            } else {
                first = static_cast<std::uint32_t>(over.size());
                over.push_back(entry);
            }
        }
    }
}

void VisionGrid::Unlink(std::uint32_t piece) {
    const Clipped inside = Clip(pieces[piece].footprint, bounds);
    for (int64_t y = inside.yMin; y < inside.yEnd; ++y) {
        for (int64_t x = inside.xMin; x < inside.xEnd; ++x) {
            // Points at the index that leads to an entry, in firstOver or in the entry before, so
            // that the head and later entries are removed alike. over does not grow here, so the
            // pointer stays valid.
            std::uint32_t* link = &firstOver[Index(static_cast<int32_t>(x), static_cast<int32_t>(y))];
            while (*link != none && over[*link].piece != piece) {
                link = &over[*link].next;
            }
            if (*link != none) {
                const std::uint32_t entry = *link;
                *link = over[entry].next;
                freeOver.push_back(entry);
            }
        }
    }
    pieces[piece].piece = nullptr;
    freeSlots.push_back(piece);
    // The slot may be reused before the next showing and would then be listed twice.
    std::erase(fresh, piece);
}

const std::vector<std::uint8_t>& VisionGrid::Flags() {
    // Starting from the cached flags each time lets an entity that stopped blocking lose its mark.
    // The returned vector is overwritten by the next call, and standing must still refer to live
    // entities, so Update has to come first when the map changed.
    flags = tileFlags;
    for (const Standing& each : standing) {
        if (each.thing->ObscuresVision()) {
            flags[each.square] |= VisibleSquares::blocksFlag;
        }
    }
    return flags;
}

void VisionGrid::ShowPieces(const VisibleSquares& table) {
    // Square indexes mean the same in the table and here only when both cover the same rectangle.
    const bool aligned = table.Bounds() == bounds && !tileFlags.empty();
    seen.clear();
    if (aligned) {
        table.VisibleIndices(seen);
    }
    const auto show = [&](const Piece& each) {
        if (each.piece != nullptr) {
            // The whole footprint is tested, so a piece that loses sight of one square stays shown
            // while another is visible, and showing it twice does no harm.
            each.piece->SetActive(TableSeenIn(table, each.footprint));
        }
    };
    if (!aligned || shown.size() != tileFlags.size()) {
        for (const Piece& each : pieces) {
            show(each);
        }
        shown.clear();
        // Without matching bounds shown stays empty, so KnowsSight is false and the next showing
        // again tests every piece.
        if (aligned) {
            shown.assign(tileFlags.size(), 0);
        }
    } else {
        // Only the squares seen now or at the last showing can have changed: the pieces over
        // those whose sight did are touched.
        const auto touch = [&](std::uint32_t square) {
            for (std::uint32_t at = firstOver[square]; at != none; at = over[at].next) {
                show(pieces[over[at].piece]);
            }
        };
        for (const std::uint32_t piece : fresh) {
            show(pieces[piece]);
        }
        constexpr std::uint8_t before = 1;
        constexpr std::uint8_t now = 2;
        // shown still holds 1 from the last showing, so afterwards 2 means newly seen, 3 seen both
        // times and 1 no longer seen.
        for (const std::uint32_t square : seen) {
            shown[square] |= now;
        }
        // Must run before the loop below, which clears the earlier bits this test reads.
        for (const std::uint32_t square : seen) {
            if ((shown[square] & before) == 0) {
                touch(square);
            }
        }
        for (const std::uint32_t square : shownSquares) {
            if ((shown[square] & now) == 0) {
                touch(square);
            }
            // Squares still seen are cleared too; the last loop sets them back to 1.
            shown[square] = 0;
        }
    }
    fresh.clear();
    for (const std::uint32_t square : seen) {
        shown[square] = 1;
    }
    // The new list becomes the record for the next showing, and the old one's storage is reused
    // for seen.
    shownSquares.swap(seen);
}

// Call only while KnowsSight holds, since shown is indexed here without a check of its size.
// Squares outside the bounds count as unseen, and an empty footprint gives false.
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
