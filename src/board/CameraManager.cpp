#include "board/CameraManager.h"

#include "play/PlayManager.h"
#include "rules/Entity.h"

namespace talemoot {

void CameraManager::FocusOn(BoardCamera& camera, const Entity& entity, bool force) {
    const bool gmMode = PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
    if (!entity.visible && !(gmMode && force)) {
        return;
    }
    camera.focusedEntityId = entity.id;
}

} // namespace talemoot
