#pragma once

#include "engine/RectInt.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace talemoot {

class GenericEntity;
class MapManager;
class MapPiece;
class ModelManager;
class VisibleSquares;

// The shown map's squares as the vision refresh reads them, kept between refreshes: which
// squares hold something, which of them a tile makes block sight, the entities standing on them
// (whose sight-blocking changes with their state, a door's with its opening) and the tile pieces
// over each square. The squares are taken again only when the occupancy grid was rebuilt, the
// pieces only when the loaded map's tiles changed.
class VisionGrid {
public:
    // Takes again what changed since the last call.
    void Update(const ModelManager* models, const MapManager* maps);
    // The rectangle the occupied squares span; empty when none or too large for the table.
    const engine::RectInt& Bounds() const { return bounds; }
    // A byte per square of the bounds, row by row, with the table's present and blocks flags as
    // they are now.
    const std::vector<std::uint8_t>& Flags();

    // Shows each tile piece when a square of its footprint is visible in the table and hides it
    // otherwise; after a refresh that took nothing again, only the pieces over squares whose
    // sight changed are touched.
    void ShowPieces(const VisibleSquares& table);
    // After ShowPieces: whether it knows each square's sight (the table covered the squares),
    // and then whether any square of the footprint was visible.
    bool KnowsSight() const { return !shown.empty(); }
    bool SeenIn(const engine::RectInt& footprint) const;

private:
    void TakeSquares(const ModelManager* models);
    // The tiles' flags: all of them, or only on the squares whose tiles changed when the model
    // manager can tell which.
    void TakeTileFlags(const ModelManager& models);
    void TakePieces(const MapManager& maps);
    // Takes again only the pieces of the squares the map manager says changed; false, having
    // changed nothing, when it cannot tell or a piece lies off its square or the bounds.
    bool RetakePieces(const MapManager& maps);
    void PlacePieces();
    // Puts the piece on the lists of the squares of its footprint, and takes it off.
    void Link(std::uint32_t piece);
    void Unlink(std::uint32_t piece);
    std::size_t Index(int32_t x, int32_t y) const {
        return static_cast<std::size_t>(int64_t{y - bounds.y} * bounds.width + (x - bounds.x));
    }

    struct Standing {
        std::size_t square;
        const GenericEntity* thing;
    };
    // A piece and its footprint when taken; none in a slot a piece taken away left free.
    struct Piece {
        MapPiece* piece;
        engine::RectInt footprint;
    };
    // An entry of a square's list of the pieces over it.
    struct Over {
        std::uint32_t piece;
        std::uint32_t next;
    };
    static constexpr std::uint32_t none = ~std::uint32_t{0};

    const ModelManager* squaresOf = nullptr;
    std::uint64_t squaresRevision = 0;
    // The tile flags are those of this model manager's tiles at this revision.
    const ModelManager* tilesOf = nullptr;
    std::uint64_t tilesRevision = 0;
    const MapManager* piecesOf = nullptr;
    std::uint64_t piecesRevision = 0;
    engine::RectInt bounds;
    // The flags the tiles give; with the entities' squares present; and those of this refresh.
    std::vector<std::uint8_t> baseFlags;
    std::vector<std::uint8_t> tileFlags;
    std::vector<std::uint8_t> flags;
    std::vector<Standing> standing;
    std::vector<Piece> pieces;
    std::vector<std::uint32_t> freeSlots;
    // The pieces over each square: a list from firstOver[square] through over[...].next, in no
    // order to rely on; entries a piece taken away left are reused.
    std::vector<std::uint32_t> firstOver;
    std::vector<Over> over;
    std::vector<std::uint32_t> freeOver;
    // The pieces taken since the last showing, to be shown or hidden by it.
    std::vector<std::uint32_t> fresh;
    // Whether each square was visible when the pieces were last shown, and those squares;
    // empty when the next showing must touch every piece.
    std::vector<std::uint8_t> shown;
    std::vector<std::uint32_t> shownSquares;
    std::vector<std::uint32_t> seen;
};

} // namespace talemoot
