/*
 * Turns a movement into a marker on the board: placed and scaled to the footprint, and tinted by
 * what the step costs.
 */
#include "play/MovementSquare.h"

#include "engine/Renderer.h"
#include "util/Units.h"

#include <algorithm>

namespace talemoot {

void MovementSquare::Initialize(const Movement& forMovement, engine::Vector2Int forSize) {
    movement = forMovement;
    size = forSize;
    transform.localPosition = Units::FT2M(movement.position, size);
    // The look is one square across; a larger footprint's marker covers it all.
    transform.scale = static_cast<float>(std::min(size.x, size.y));
    engine::MaterialRef material;
    // The case with both flags comes first, or a dash over difficult ground would take the plain
    // difficult material.
    if (movement.difficult && movement.dash) {
        material = dashDifficultTerrainMaterial;
    } else if (movement.difficult) {
        material = difficultTerrainMaterial;
    } else if (movement.dash) {
        material = dashMaterial;
    }
    // A plain step, or a material left unset, keeps the look the marker already has.
    if (!material) {
        return;
    }
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(true)) {
        // Every slot is filled: a renderer with three materials gets the same one three times.
        renderer->sharedMaterials = engine::Materials(renderer->sharedMaterials.size(), material);
    }
}

engine::Vector2 MovementSquare::Center() const {
    return Units::CenterOf(movement.position, size);
}

} // namespace talemoot
