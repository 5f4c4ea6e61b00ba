#include "board/MapEditTools.h"

#include "board/MapPiece.h"
#include "sync/ErrorLogger.h"

#include <algorithm>

namespace talemoot {
namespace {

std::optional<std::string> Brush() {
    return MapEditing::editor ? MapEditing::editor->SelectedMapPieceString() : std::nullopt;
}

void Set(Square square, const std::optional<std::string>& s) {
    if (MapManager::instance) {
        MapManager::instance->Set(square, s);
    }
}

void RecordUndo() {
    if (MapManager::instance) {
        MapManager::instance->RecordUndo();
    }
}

// Whole squares from `from` to `to`, both included; empty when from is past to.
struct Span {
    int64_t from = 1;
    int64_t to = 0;

    static Span Between(int32_t a, int32_t b) { return {std::min(a, b), std::max(a, b)}; }
    Span Within(Span other) const { return {std::max(from, other.from), std::min(to, other.to)}; }
    friend bool operator==(const Span&, const Span&) = default;
};

// Along one axis, the squares where a draw can change anything; `low` and `size` are the grid's
// bounds there. An erase reaches the bounds and the squares beside them, whose emptiness still
// re-aligns a tile. A drawn square is refused once it would make the grid longer than the limit,
// and a refused square beside an accepted one re-aligns it too.
Span Reach(bool erasing, bool emptyGrid, int64_t low, int64_t size, Span drawn, int32_t limit) {
    if (erasing) {
        return emptyGrid ? Span{} : Span{low - 1, low + size};
    }
    // On an empty grid the first square drawn starts the bounds.
    const Span grid = emptyGrid ? Span{drawn.from, drawn.from} : Span{low, low + size - 1};
    return {grid.to - limit, grid.from + limit};
}

} // namespace

void MapPaintTool::Click(Square square) {
    Set(square, Brush());
    RecordUndo();
}

void MapPaintTool::Drag(Square square) {
    Set(square, Brush());
    didDrag = true;
}

void MapPaintTool::DragEnd(Square) {
    if (didDrag) {
        didDrag = false;
        RecordUndo();
    }
}

void MapBoxTool::Click(Square square) {
    Set(square, DrawString());
    RecordUndo();
}

void MapBoxTool::DragStart(Square square) {
    startDrag = square;
}

void MapBoxTool::Drag(Square square) {
    if (square != lastDragPos) {
        lastDragPos = square;
        Draw(square);
    }
}

void MapBoxTool::DragEnd(Square square) {
    Draw(square);
    RecordUndo();
}

std::optional<std::string> MapBoxTool::DrawString() const {
    return Brush();
}

void MapBoxTool::Draw(Square square) {
    DrawRectangle(square, false);
}

void MapBoxTool::DrawRectangle(Square square, bool outlineOnly) {
    MapManager* maps = MapManager::instance;
    if (!maps) {
        return;
    }
    maps->ClearUnrecordedChanges();
    const std::optional<std::string> s = DrawString();
    const Span xs = Span::Between(startDrag.x, square.x);
    const Span ys = Span::Between(startDrag.y, square.y);
    // Every square beyond the reach would be refused or change nothing, so the grid ends as if
    // the whole rectangle were visited; a far stroke costs no more than a near one.
    const engine::RectInt bounds = maps->GetBounds();
    const bool emptyGrid = bounds.width == 0;
    const Span xReach = xs.Within(Reach(!s, emptyGrid, bounds.x, bounds.width, xs, maps->maxMapDimension));
    const Span yReach = ys.Within(Reach(!s, emptyGrid, bounds.y, bounds.height, ys, maps->maxMapDimension));
    maps->HoldTooLargeToast();
    for (int64_t x = xReach.from; x <= xReach.to; ++x) {
        const bool sideColumn = x == xs.from || x == xs.to;
        for (int64_t y = yReach.from; y <= yReach.to; ++y) {
            if (!outlineOnly || sideColumn || y == ys.from || y == ys.to) {
                maps->Set(Square(static_cast<int32_t>(x), static_cast<int32_t>(y)), s);
            }
        }
    }
    // Squares left out of a drawing would all have been refused.
    maps->ReleaseTooLargeToast(s && (xReach != xs || yReach != ys));
}

void MapWallTool::Draw(Square square) {
    DrawRectangle(square, true);
}

void MapBucketTool::Click(Square square) {
    // Without a brush nothing is filled, but the tap still counts as an edit.
    if (const std::optional<std::string> brush = Brush(); brush && MapManager::instance) {
        MapManager::instance->Fill(square, *brush);
    }
    RecordUndo();
}

void MapDropperTool::Click(Square square) {
    MapEditorPort* editor = MapEditing::editor;
    const MapPiece* tapped = MapManager::instance ? MapManager::instance->Get(square) : nullptr;
    if (!tapped || !editor) {
        return;
    }
    const std::vector<MapPiece*> palette = editor->PaletteTiles();
    const auto match =
        std::ranges::find_if(palette, [&](const MapPiece* tile) { return tile->model == tapped->model; });
    if (match == palette.end()) {
        ErrorLogger::Log("couldn't find a match for mapPiece: " + tapped->Name());
        return;
    }
    editor->SelectModel(**match);
    editor->SelectMaterials(tapped->Materials());
    editor->SelectBoxTool();
}

} // namespace talemoot
