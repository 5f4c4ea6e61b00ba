/*
 * Moves an entity toward a point one frame at a time; the caller repeats WalkStep until it returns
 * true.
 */
#include "rules/Walk.h"

#include "board/CameraManager.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "play/EntityDetails.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "sync/LogManager.h"

#include <glm/geometric.hpp>

namespace talemoot {

bool WalkShown() {
    return LogManager::instance &&
           LogManager::instance->PlaybackSpeed() == LogManager::PlaybackSpeedValue::play;
}

bool WalkStep(Entity& walker, engine::Vector3 destination, float speed) {
    const float step = walker.GetScene().GetClock().FrameDelta() * speed;
    const engine::Vector3 toGo = destination - walker.transform.localPosition.Get();
    // Landing exactly on the destination prevents overshooting, and a distance of 0 never reaches
    // normalize, which cannot handle it. At speed 5 and a frame of 0.02 seconds the step is 0.1,
    // so a distance of 0.25 takes two moves and then this branch.
    if (glm::length(toGo) <= step) {
        walker.transform.localPosition = destination;
        const PlayManager* play = PlayManager::instance;
        if (play && play->selectedEntity == &walker && play->detailsView) {
            play->detailsView->PositionChanged();
        }
        return true;
    }
    walker.transform.localPosition += glm::normalize(toGo) * step;
    if (CameraManager::instance) {
        CameraManager::instance->FocusOn(CameraManager::instance->mainCamera, walker, false);
    }
    return false;
}

} // namespace talemoot
