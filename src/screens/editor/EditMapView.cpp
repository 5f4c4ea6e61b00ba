#include "screens/editor/EditMapView.h"

#include "board/CameraManager.h"
#include "board/MapPiece.h"
#include "screens/editor/MapPaletteArea.h"

#include <algorithm>

namespace talemoot {

// The brush and the open flag go with the editor, so that a later scene starts without them.
EditMapView::~EditMapView() {
    selectedMapPieceString.reset();
    if (MapEditing::editor == this) {
        MapEditing::editor = nullptr;
        MapEditing::editing = false;
    }
}

bool EditMapView::Editing() {
    return MapEditing::editing;
}

void EditMapView::SetEditing(bool open) {
    MapEditing::editing = open;
    // Kept while the editor lives: a stroke begun before it closed still reaches its brush.
    MapEditing::editor = instance;
    // The strip's copies stay for the run; only their layout is redone.
    if (open && MapPaletteArea::instance) {
        MapPaletteArea::instance->Refresh();
    }
}

void EditMapView::SelectModel(MapPiece& piece) {
    selectedPiece = &piece;
    selectedMapPieceString = piece.TileText();
    if (selectedTool == &panTool || selectedTool == &eraseTool) {
        selectedTool = &boxTool;
    }
    if (CameraManager* cameras = CameraManager::instance) {
        cameras->FocusOn(cameras->mapEditCamera, piece, false);
    }
}

void EditMapView::SelectMaterials(const std::vector<engine::Materials>& materials) {
    for (MapPiece* tile : PaletteTiles()) {
        if (!tile->overrideColor || tile == selectedPiece) {
            tile->SetMaterials(materials);
        }
    }
    if (selectedPiece) {
        selectedMapPieceString = selectedPiece->TileText();
    }
}

void EditMapView::SelectBoxTool() {
    selectedTool = &boxTool;
    if (selectedMapPieceString) {
        return;
    }
    if (const std::vector<MapPiece*> tiles = PaletteTiles(); !tiles.empty()) {
        selectedPiece = tiles.front();
        selectedMapPieceString = selectedPiece->TileText();
    }
}

std::vector<MapPiece*> EditMapView::PaletteTiles() const {
    return MapPaletteArea::instance ? MapPaletteArea::instance->Tiles() : std::vector<MapPiece*>{};
}

} // namespace talemoot
