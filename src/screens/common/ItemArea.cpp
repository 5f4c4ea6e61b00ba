/*
 * Lays things out in a diagonal row, going down in x and z, and points the area's camera at them.
 * Layout keeps the list, which PanToFirst later searches, so Layout has to run first for the pan
 * to have a target.
 */
#include "screens/common/ItemArea.h"

#include "board/CameraManager.h"
#include "rules/GenericEntity.h"
#include "sync/ErrorLogger.h"

namespace talemoot {

void ItemArea::Layout(const std::vector<GenericEntity*>& things) {
    entities = things;
    engine::Vector3 at = RowStart();
    for (GenericEntity* thing : things) {
        if (thing == nullptr) {
            ErrorLogger::Log("entities contains null", true);
            // A null takes no room in the row, but it stays in entities, which is why PanToFirst
            // checks for it again.
            continue;
        }
        thing->SetLayerRecursively("offScreenEntities");
        const float half = thing->MaxDimensionFloat() / 2;
        // Half the size is stepped before placing and half after, so the position is the thing's
        // middle. From 0, things of size 1 and 2 land at -0.5 and -2.1 on both axes: the first
        // ends at -1, and the gap is 0.1.
        at += engine::Vector3{-half, 0, -half};
        // Recorded so that a dragged copy comes back to its place.
        const engine::SceneObject* holder = thing->engine::SceneObject::Parent();
        thing->transform.localPosition = holder ? at - holder->WorldPosition() : at;
        thing->RecordLocation();
        at += engine::Vector3{-half - additionalPadding, 0, -half - additionalPadding};
    }
    if (camera == nullptr) {
        return;
    }
    camera->orthographicSize = orthographicSize;
    if (CameraManager* cameras = CameraManager::instance) {
        cameras->CheckCameraOutOfRange(camera);
    }
}

void ItemArea::PanToFirst() {
    CameraManager* cameras = CameraManager::instance;
    if (camera == nullptr || cameras == nullptr) {
        return;
    }
    for (const GenericEntity* thing : entities) {
        if (thing != nullptr) {
            cameras->FocusOn(*camera, thing->VerticalCenter());
            return;
        }
    }
}

} // namespace talemoot
