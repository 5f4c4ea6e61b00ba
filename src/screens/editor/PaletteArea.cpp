/*
 * Fills a palette with one copy of each template that Models offers. Start first takes the row's
 * start from the camera, then makes the copies, then lays out those that are active. The camera
 * manager asks for the copies' positions through a handle, and a derived palette can react to map
 * switches through FollowMapSwitches.
 */
#include "screens/editor/PaletteArea.h"

#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "engine/ObjectHandle.h"
#include "rules/Entity.h"

namespace talemoot {

PaletteArea::~PaletteArea() {
    // The token is set only if FollowMapSwitches found a map manager; otherwise there is nothing
    // to remove.
    if (switched && MapManager::instance) {
        MapManager::instance->mapSwitchedCallbacks.Remove(*switched);
    }
}

void PaletteArea::FollowMapSwitches() {
    if (MapManager::instance) {
        switched = MapManager::instance->mapSwitchedCallbacks.Add([this] { MapSwitched(); });
    }
}

void PaletteArea::Start() {
    WatchCamera();
    GenerateModels();
    Refresh();
}

void PaletteArea::WatchCamera() {
    CameraManager* cameras = CameraManager::instance;
    if (camera == nullptr || cameras == nullptr) {
        return;
    }
    const engine::Vector3 start = cameras->startPositions[camera];
    // The row takes its x from the camera's start and its height from the ground there, with z at
    // 0.
    rowStart = engine::Vector3{start.x, cameras->GroundHeight(*camera), 0};
    // The palette may go before the camera manager does.
    cameras->SetThings(*camera, [area = engine::ObjectHandle<PaletteArea>(this)] {
        const PaletteArea* alive = area.Get();
        return alive ? alive->ComponentPositions() : std::vector<engine::Vector3>{};
    });
}

void PaletteArea::GenerateModels() {
    // The full list is used, as models holds just the copies offered now and could miss some that
    // still need destroying.
    for (GenericEntity* copy : originalModels) {
        copy->Destroy();
    }
    models.clear();
    if (ModelManager::instance == nullptr) {
        originalModels.clear();
        return;
    }
    for (const ModelTemplate* each : Models()) {
        GenericEntity& copy = each->MakeThing(GetScene());
        // The qualified call runs SceneObject's own SetParent, whatever a derived class declares
        // under that name.
        copy.engine::SceneObject::SetParent(this);
        if (auto* entity = dynamic_cast<Entity*>(&copy)) {
            entity->hp = entity->HPMax();
        }
        models.push_back(&copy);
    }
    originalModels = models;
}

void PaletteArea::Refresh() {
    std::vector<GenericEntity*> shown;
    for (GenericEntity* copy : models) {
        // Hidden copies are left out before the layout, so they take up no place in the row.
        if (copy->ActiveSelf()) {
            shown.push_back(copy);
        }
    }
    Layout(shown);
}

std::vector<engine::Vector3> PaletteArea::ComponentPositions() const {
    std::vector<engine::Vector3> positions;
    positions.reserve(models.size());
    // Copies that are hidden count here too, unlike in Refresh.
    for (const GenericEntity* copy : models) {
        positions.push_back(copy->Position());
    }
    return positions;
}

} // namespace talemoot
