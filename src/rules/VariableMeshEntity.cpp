/*
 * Keeps an entity's shown mesh as an index into the template's list. Placing picks one at random,
 * Save writes the index under "mesh", and UpdateProperties applies it again. RecordLocation and
 * ResetLocationPlus remember and restore it along with the location.
 */
#include "rules/VariableMeshEntity.h"

#include "engine/Collider.h"
#include "engine/Renderer.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"
#include "util/Rand.h"

#include <algorithm>

namespace talemoot {

int32_t VariableMeshEntity::GetMeshIndex() {
    const engine::MeshFilter* filter = MF();
    const engine::MeshRef shown = filter ? filter->sharedMesh.Get() : nullptr;
    const auto found = std::ranges::find(meshes, shown);
    if (found == meshes.end()) {
        ErrorLogger::Log("Mesh not found: " + (shown ? shown->name : std::string()));
        // The same value as for the first mesh, so a caller, Save included, cannot tell the two
        // cases apart.
        return 0;
    }
    return static_cast<int32_t>(found - meshes.begin());
}

void VariableMeshEntity::SetMesh(int32_t index) {
    engine::MeshFilter* filter = MF();
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number.
    if (index < 0 || static_cast<std::size_t>(index) >= meshes.size() || !filter) {
        ErrorLogger::Log("invalid mesh index: " + NumberText::Format(index) + " for model: " + model);
        return;
    }
    const engine::MeshRef& mesh = meshes[static_cast<std::size_t>(index)];
    filter->sharedMesh = mesh;
    // The collider takes the same mesh, so the entity's collision shape matches what is shown.
    if (auto* shape = GetComponentInChildren<engine::MeshCollider>(true)) {
        shape->sharedMesh = mesh;
    }
}

void VariableMeshEntity::OnPlace() {
    Entity::OnPlace();
    if (!meshes.empty()) {
        SetMesh(Rand::R(0, static_cast<int32_t>(meshes.size())));
    }
}

ChangeData VariableMeshEntity::Save() {
    ChangeData record = Entity::Save();
    record.Set("mesh", GetMeshIndex());
    return record;
}

void VariableMeshEntity::UpdateProperties(const ChangeData& data) {
    Entity::UpdateProperties(data);
    // A record without "mesh" leaves the shown one as it is.
    if (const auto index = data.GetInt("mesh")) {
        SetMesh(*index);
    }
}

void VariableMeshEntity::RecordLocation() {
    Entity::RecordLocation();
    oldMesh = GetMeshIndex();
}

void VariableMeshEntity::ResetLocationPlus() {
    Entity::ResetLocationPlus();
    SetMesh(oldMesh);
}

} // namespace talemoot
