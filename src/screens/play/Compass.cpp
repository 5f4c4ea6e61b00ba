#include "screens/play/Compass.h"

#include "board/CameraManager.h"
#include "engine/Clock.h"
#include "engine/PointerSnapshot.h"
#include "engine/Scene.h"
#include "screens/play/FirstPersonView.h"

#include <algorithm>
#include <cmath>

namespace talemoot {
namespace {

// How far in front of the main camera the compass stands.
constexpr float distanceInFront = 10;

// How wide, in world units, one canvas unit of the camera's viewport shows; 0 for a viewport
// without height.
float WorldPerCanvasUnit(const engine::Camera& camera) {
    return camera.HasArea() ? 2 * camera.orthographicSize / camera.viewport.height : 0.0f;
}

} // namespace

void Compass::Start() {
    rotation = transform.yaw;
    if (CameraManager::instance) {
        mainCamera = &CameraManager::instance->mainCamera;
        const float unit = WorldPerCanvasUnit(*mainCamera);
        relativeSize = std::isfinite(unit) && unit > 0 ? transform.scale / unit : 1.0f;
    }
}

void Compass::Update() {
    ResetWhenNoSecondTap();
    Follow();
}

void Compass::Follow() {
    if (mainCamera == nullptr) {
        return;
    }
    const float unit = WorldPerCanvasUnit(*mainCamera);
    // A viewport without area shows no canvas units: the compass waits for one.
    if (!std::isfinite(unit) || !(unit > 0)) {
        return;
    }
    transform.yaw = rotation;
    transform.scale = relativeSize * unit;
    transform.localPosition = mainCamera->ScreenToWorldPoint(positionPlaceholder, distanceInFront);
}

void Compass::ResetWhenNoSecondTap() {
    if (!resetTappedAt || GetScene().GetClock().RealtimeSeconds() - *resetTappedAt <
                              engine::PointerDispatcher::multiClickTime) {
        return;
    }
    // A press that counts as the second of two may still become the double tap when let go.
    const engine::PointerSnapshot& pointer = engine::PointerSnapshot::Current();
    if ((pointer.primaryDown || !pointer.touches.empty()) && pointer.clickCount > 1) {
        return;
    }
    resetTappedAt.reset();
    if (CameraManager::instance) {
        CameraManager::instance->ResetOrbit();
        CameraManager::instance->movedByHand = true;
    }
}

void Compass::OnBeginDrag(const engine::PointerEvent&) {
    // A drag after a tap orbits from where the view is.
    resetTappedAt.reset();
    if (CameraManager::instance) {
        point = CameraManager::instance->CameraFocusWorldPosition(&CameraManager::instance->mainCamera);
    }
}

void Compass::OnDrag(const engine::PointerEvent& event) {
    if (CameraManager::instance) {
        // Screen y grows downwards: a drag towards the top of the screen steepens the view.
        CameraManager::instance->Orbit(point, {event.delta.x, -event.delta.y});
        CameraManager::instance->movedByHand = true;
    }
}

void Compass::OnPointerClick(const engine::PointerEvent& event) {
    if (event.dragging) {
        return;
    }
    const engine::PointerSnapshot& pointer = engine::PointerSnapshot::Current();
    const bool doubleTap =
        pointer.clickCount == 2 ||
        std::any_of(pointer.touches.begin(), pointer.touches.end(),
                    [](const engine::PointerSnapshot::Touch& t) { return t.tapCount == 2; });
    if (doubleTap) {
        resetTappedAt.reset();
        FirstPersonView::Show();
    } else {
        resetTappedAt = GetScene().GetClock().RealtimeSeconds();
    }
}

} // namespace talemoot
