/*
 * Keeps a fog area's footprint, its record and its scene parts in step. A valid size from a record
 * becomes a square footprint, which is then pushed to the particles, the bank's node and the
 * collider; saving writes one side of that footprint back.
 */
#include "rules/FogCloudArea.h"

#include "engine/Collider.h"
#include "engine/Mesh.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"
#include "util/Units.h"

namespace talemoot {

void FogCloudArea::UpdateProperties(const ChangeData& data) {
    if (const auto size = data.GetInt("cloudSize")) {
        if (*size < minCloudSize || *size > maxCloudSize) {
            ErrorLogger::Log("invalid cloudSize for " + Name() + ": " + NumberText::Format(*size));
        } else {
            sizeVector = {*size, *size};
            UpdateModel();
        }
    }
    Entity::UpdateProperties(data);
}

ChangeData FogCloudArea::Save() {
    ChangeData record = Entity::Save();
    // One side is enough, since UpdateProperties always sets both to the same number.
    record.Set("cloudSize", sizeVector.x);
    return record;
}

void FogCloudArea::UpdateModel() {
    const auto n = static_cast<float>(sizeVector.x);
    const float side = n * Units::m2ftConvert;
    if (auto* particles = GetComponentInChildren<engine::ParticleSystem>(true)) {
        // The rate follows the area: with 2 particles a square, size 4 gives 2 * 4 * 4 = 32.
        particles->emissionRate = particlesPerSize * n * n;
        particles->shapeScale = {side, 0, side};
    } else {
        ErrorLogger::Log("No particle system found for fogcloud");
    }
    // The bank is drawn by a node of its own, scaled to the side; scaling the entity itself would
    // change its saved scale.
    auto* bank = GetComponentInChildren<engine::MeshFilter>(true);
    const engine::MeshRef mesh = bank ? bank->sharedMesh.Get() : engine::MeshRef{};
    // A mesh width above 0 keeps the division below valid; a mesh 10 wide under a side of 20 gets
    // scale 2.
    if (bank && &bank->Object() != this && mesh && mesh->bounds.size.x > 0) {
        bank->Object().transform.scale = side / mesh->bounds.size.x;
    } else {
        ErrorLogger::Log("No fog bank found for fogcloud");
    }
    if (auto* collider = GetComponentInChildren<engine::BoxCollider>(true)) {
        // Only the ground extent follows the size; the collider's height stays as it was.
        collider->size.x = side;
        collider->size.z = side;
    } else {
        ErrorLogger::Log("No collider found for fogcloud");
    }
}

} // namespace talemoot
