#include "board/CameraManager.h"

#include "play/PlayManager.h"
#include "rules/Entity.h"

namespace talemoot {

engine::Vector2 BoardCamera::WorldToScreenPoint(const engine::Vector3& world) const {
    // North (+z) is up on the screen, where y grows downwards.
    return {viewport.x + viewport.width / 2 + (world.x - position.x) * pixelsPerMetre,
            viewport.y + viewport.height / 2 - (world.z - position.z) * pixelsPerMetre};
}

void CameraManager::FocusOn(BoardCamera& camera, const Entity& entity, bool force) {
    const bool gmMode = PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
    if (!entity.visible && !(gmMode && force)) {
        return;
    }
    camera.focusedEntityId = entity.id;
}

} // namespace talemoot
