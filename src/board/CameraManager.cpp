#include "board/CameraManager.h"

#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "util/Units.h"

#include <algorithm>

namespace talemoot {

engine::Vector2 BoardCamera::WorldToScreenPoint(const engine::Vector3& world) const {
    // North (+z) is up on the screen, where y grows downwards.
    return {viewport.x + viewport.width / 2 + (world.x - position.x) * pixelsPerMetre,
            viewport.y + viewport.height / 2 - (world.z - position.z) * pixelsPerMetre};
}

void BoardCamera::LookDownOn(engine::Vector2Int square, const engine::RectInt& bounds) {
    // The middle of the bounds, not of the map's centre square: that square is rounded, which
    // would move the view half a square and cut the far side's margin on a narrow screen.
    position = bounds.width > 0 && bounds.height > 0
                   ? Units::FT2M({bounds.x, bounds.y}, {bounds.width, bounds.height})
                   : Units::FT2M(square);
    const float across = static_cast<float>(std::max(bounds.width, 0) + 1) * Units::m2ftConvert;
    const float down = static_cast<float>(std::max(bounds.height, 0) + 1) * Units::m2ftConvert;
    pixelsPerMetre = std::min(viewport.width / across, viewport.height / down);
}

void CameraManager::CenterCamera(engine::Vector2Int mapCenter, const engine::RectInt& bounds) {
    mainCamera.LookDownOn(mapCenter, bounds);
}

void CameraManager::FocusOn(BoardCamera& camera, const Entity& entity, bool force) {
    const bool gmMode = PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
    if (!entity.visible && !(gmMode && force)) {
        return;
    }
    camera.focusedEntityId = entity.id;
}

void CameraManager::FocusOn(BoardCamera& camera, engine::Vector3 point) {
    camera.focusedEntityId.clear();
    camera.position = {point.x, camera.position.y, point.z};
}

} // namespace talemoot
