/*
 * Chooses a tile's angle and mesh from the squares around it. Align tries the rules in list order;
 * each rule is tested in four quarter turns, and a turn holds when its eight options agree with
 * what IsAdjacent says of the squares they look at. The first hit ends the search, so a broad rule
 * placed early hides the narrower ones after it.
 */
#include "board/AutoAlign.h"

#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"

namespace talemoot {
namespace {

using Option = AutoAlign::AutoTileRule::TileRuleOption;

// The squares the options u, r, d, l, ul, ur, dr, dl look at in one turn of the rule.
struct Turn {
    int32_t angle;
    std::array<engine::Vector2Int, 8> squares;
};

constexpr engine::Vector2Int U{0, 1};
constexpr engine::Vector2Int R{1, 0};
constexpr engine::Vector2Int D{0, -1};
constexpr engine::Vector2Int L{-1, 0};
constexpr engine::Vector2Int UL{-1, 1};
constexpr engine::Vector2Int UR{1, 1};
constexpr engine::Vector2Int DR{1, -1};
constexpr engine::Vector2Int DL{-1, -1};

// The squares stand in the same order as the options array in Matches, and the two must change
// together. Say a rule asks only that l matches and the sole neighbour is at U: l looks at L for
// 90, D for 0, R for 270 and U for 180, so the angle is 180. A rule that holds in every turn gets
// 90, the first row.
const std::array<Turn, 4>& Turns() {
    // Order: u, r, d, l, ul, ur, dr, dl.
    static const std::array<Turn, 4> turns{{
        {90, {U, R, D, L, UL, UR, DR, DL}},
        {0, {L, U, R, D, DL, UL, UR, DR}},
        {270, {D, L, U, R, DR, DL, UL, UR}},
        {180, {R, D, L, U, UR, DR, DL, UL}},
    }};
    return turns;
}

} // namespace

MapPiece* AutoAlign::Piece() const {
    return dynamic_cast<MapPiece*>(&Object());
}

// False for an empty square, for a destroyed piece and for an object that is no MapPiece, so a
// doesntMatch option holds in these cases.
bool AutoAlign::IsAdjacent(engine::Vector2Int direction) const {
    const MapPiece* piece = Piece();
    if (!piece || piece->Destroyed()) {
        return false;
    }
    const MapPiece* other = piece->Neighbour(direction);
    if (!other) {
        return false;
    }
    switch (adjacencyType) {
    case AdjacencyType::any:
        return true;
    case AdjacencyType::exact:
        return other->model == piece->model;
    }
    // Reached only when adjacencyType holds a value outside the enum; the neighbour then counts as
    // adjacent.
    piece->GetScene().GetLog().Log("unknown adjacent type");
    return true;
}

bool AutoAlign::AutoTileRule::RuleMatches(const AutoAlign& align, engine::Vector2Int direction,
                                          TileRuleOption option) const {
    switch (option) {
    case TileRuleOption::either:
        return true;
    case TileRuleOption::match:
        return align.IsAdjacent(direction);
    case TileRuleOption::doesntMatch:
        return !align.IsAdjacent(direction);
    }
    return true;
}

std::optional<int32_t> AutoAlign::AutoTileRule::Matches(const AutoAlign& align) const {
    const std::array<TileRuleOption, 8> options{u, r, d, l, ul, ur, dr, dl};
    for (const Turn& turn : Turns()) {
        bool all = true;
        for (std::size_t i = 0; i < options.size() && all; ++i) {
            all = RuleMatches(align, turn.squares[i], options[i]);
        }
        if (all) {
            return turn.angle;
        }
    }
    return std::nullopt;
}

void AutoAlign::Align() {
    MapPiece* piece = Piece();
    if (!piece) {
        return;
    }
    for (const AutoTileRule& rule : rules) {
        if (const auto angle = rule.Matches(*this)) {
            piece->SetAngle(*angle);
            // The mesh is replaced, and the change marked, only if the rule has one and it differs
            // from the present one. A rule without a mesh still turns the tile.
            if (auto* filter = Object().GetComponent<engine::MeshFilter>();
                filter && rule.mesh && filter->sharedMesh != rule.mesh) {
                filter->sharedMesh = rule.mesh;
                piece->MarkTextChanged();
            }
            return;
        }
    }
    // With no match the tile keeps its angle and mesh.
    piece->GetScene().GetLog().Warning(Object().Name() + ": no rules matched");
}

} // namespace talemoot
