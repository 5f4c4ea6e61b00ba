/*
 * Supplies the map editor's strip with tile copies for the shown kind of map, and remakes them
 * when a switch changes that kind. Models() records the kind it used, which OnMapSwitched compares
 * against.
 */
#include "screens/editor/MapPaletteArea.h"

#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "screens/editor/EditMapView.h"

#include <algorithm>

namespace talemoot {

MapPaletteArea::MapPaletteArea()
    : PaletteArea("MapPaletteArea") {}

void MapPaletteArea::Start() {
    if (camera == nullptr && CameraManager::instance) {
        camera = &CameraManager::instance->mapEditCamera;
    }
    PaletteArea::Start();
    FollowMapSwitches();
}

std::vector<const ModelTemplate*> MapPaletteArea::Models() {
    worldMap = MapManager::World();
    std::vector<const ModelTemplate*> tiles = ModelManager::instance->MapTemplates(worldMap);
    // A tile without a sortOrder counts as 0 and ties keep their order: 2, none, 1 becomes none,
    // 1, 2.
    std::ranges::stable_sort(tiles, {},
                             [](const ModelTemplate* tile) { return tile->sortOrder.value_or(0); });
    return tiles;
}

void MapPaletteArea::OnMapSwitched() {
    if (MapManager::World() == worldMap) {
        return;
    }
    // The brush's piece goes with the copies; the brush's text stays.
    if (EditMapView::instance) {
        // Must come before GenerateModels, or the editor would point at a replaced copy.
        EditMapView::instance->selectedPiece = nullptr;
    }
    GenerateModels();
    Refresh();
}

// Passes over hidden copies and those that aren't map pieces.
std::vector<MapPiece*> MapPaletteArea::Tiles() const {
    std::vector<MapPiece*> tiles;
    for (GenericEntity* copy : models) {
        if (auto* tile = dynamic_cast<MapPiece*>(copy); tile && tile->ActiveSelf()) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

} // namespace talemoot
