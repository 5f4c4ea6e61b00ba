/*
 * Turns drags on a preview area into orbit and zoom of the shared preview camera. FocusOn sets the
 * point that later drags orbit around, and the area's handlers feed BeginDrag and Drag. The camera
 * is shared by all scrollers, so each one claims it through SetEnabled, and a common count decides
 * whether it draws.
 */
#include "sheets/colours/PreviewScroller.h"

#include "board/CameraManager.h"
#include "rules/GenericEntity.h"
#include "ui/Widget.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace talemoot {

PreviewScroller::PreviewScroller(ui::Widget& area) {
    area.onBeginDrag.Add([this](engine::Vector2 pointer) {
        // Starts the measuring at the press point; otherwise the first step would include the jump
        // from where the last drag ended.
        lastPointer = pointer;
        BeginDrag();
    });
    area.onDrag.Add([this](engine::Vector2 pointer) {
        // Screen y grows downwards; the orbit takes the drag as the pointer moved on the screen.
        const engine::Vector2 delta{pointer.x - lastPointer.x, lastPointer.y - pointer.y};
        lastPointer = pointer;
        Drag({pointer}, delta);
    });
}

PreviewScroller::~PreviewScroller() {
    SetEnabled(false);
}

// The reset comes first so that neither the last model's orbit nor its zoom carries over. A model
// of height 2 gets the size 1.2, while for a very small one minZoom is the floor.
void PreviewScroller::FocusOn(const GenericEntity& entity) {
    CameraManager* cameras = CameraManager::instance;
    if (cameras == nullptr) {
        return;
    }
    point = entity.VerticalCenter();
    engine::Camera& camera = cameras->previewCamera;
    cameras->ResetCamera(camera);
    cameras->FocusOn(camera, point);
    camera.LookAt(point);
    camera.orthographicSize = std::max(0.6f * entity.Height(), cameras->minZoom);
}

void PreviewScroller::SetEnabled(bool on) {
    // Repeated calls must not count twice. With two scrollers enabled the count is 2, and
    // switching one off leaves 1, so the camera keeps drawing for the other.
    if (on == enabled) {
        return;
    }
    enabled = on;
    usingCamera += on ? 1 : -1;
    if (CameraManager* cameras = CameraManager::instance) {
        cameras->previewCamera.active = usingCamera > 0;
    }
}

void PreviewScroller::BeginDrag() {
    lastTouchDistance = -1;
}

void PreviewScroller::Drag(const std::vector<engine::Vector2>& touches, engine::Vector2 delta) {
    CameraManager* cameras = CameraManager::instance;
    if (cameras == nullptr) {
        return;
    }
    if (touches.size() == 2) {
        const float distance = glm::length(touches[0] - touches[1]);
        // Two fingers on one point give no distance to zoom by.
        if (lastTouchDistance > 0 && distance > 0) {
            // The ratio is old over new: fingers spreading from 100 to 200 give 0.5, and closing
            // from 100 to 50 gives 2. The first step of a pinch only stores its distance, since -1
            // means there is none to compare with.
            cameras->ZoomPercent(lastTouchDistance / distance, cameras->previewCamera);
        }
        lastTouchDistance = distance;
        return;
    }
    // Forgets the pinch, so that a second finger set down later starts from a new distance and the
    // zoom does not jump.
    lastTouchDistance = -1;
    cameras->Orbit(cameras->previewCamera, point, delta);
}

void PreviewScroller::Scroll(float amount) {
    if (CameraManager* cameras = CameraManager::instance) {
        cameras->Zoom(amount, cameras->previewCamera, false, false);
    }
}

} // namespace talemoot
