#include "screens/editor/MapPaletteArea.h"

#include "board/CameraManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"

#include <algorithm>

namespace talemoot {

void MapPaletteArea::Show(bool world) {
    for (MapPiece* tile : tiles) {
        tile->Destroy();
    }
    tiles.clear();
    if (!ModelManager::instance) {
        return;
    }
    for (const ModelTemplate* each : ModelManager::instance->MapTemplates(world)) {
        if (MapPiece* tile = each->MakeTile(GetScene())) {
            tiles.push_back(tile);
        }
    }
    std::ranges::stable_sort(tiles, {}, &MapPiece::sortOrder);
    // The row starts where the map-edit camera looks from the start.
    engine::Vector3 at{0, 0, 0};
    if (CameraManager* cameras = CameraManager::instance) {
        at.x = cameras->startPositions[&cameras->mapEditCamera].x;
        cameras->SetThings(cameras->mapEditCamera, [] {
            return instance ? instance->ComponentPositions() : std::vector<engine::Vector3>{};
        });
    }
    // The copies stand under the area, so that what draws the main board can leave them out.
    for (MapPiece* tile : tiles) {
        tile->engine::SceneObject::SetParent(this);
        tile->transform.localPosition = at;
        at.x += spacing;
    }
}

std::vector<engine::Vector3> MapPaletteArea::ComponentPositions() const {
    std::vector<engine::Vector3> positions;
    positions.reserve(tiles.size());
    for (const MapPiece* tile : tiles) {
        positions.push_back(tile->Position());
    }
    return positions;
}

} // namespace talemoot
