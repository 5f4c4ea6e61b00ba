#pragma once

#include "board/CameraManager.h"
#include "rules/GenericEntity.h"

#include <glm/geometric.hpp>

namespace talemoot::testing {

// Whether the main camera looks, from its focus distance, at a point over or under the entity's
// vertical centre (markers the entity wears may change its height since).
inline bool FocusedOn(const CameraManager& cameras, const GenericEntity& entity) {
    const engine::Camera& camera = cameras.mainCamera;
    const engine::Vector3 looked = camera.position + camera.Forward() * cameras.cameraDistance;
    const engine::Vector3 centre = entity.VerticalCenter();
    return glm::length(engine::Vector2{looked.x - centre.x, looked.z - centre.z}) < 1e-3f;
}

} // namespace talemoot::testing
