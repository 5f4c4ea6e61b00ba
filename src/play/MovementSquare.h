#pragma once

#include "engine/Material.h"
#include "engine/Vector.h"
#include "play/Movement.h"
#include "rules/PointerInteractable.h"

namespace talemoot {

// A square the moving creature may go to, shown while the movement tool is open; a tap on it
// goes to the tool.
class MovementSquare final : public PointerInteractable {
public:
    using PointerInteractable::PointerInteractable;

    // Stands for the movement with a footprint of that size: centred on the footprint, in the
    // material of a difficult step, a dash or both (else its own).
    void Initialize(const Movement& forMovement, engine::Vector2Int forSize);
    // The footprint's centre in squares.
    engine::Vector2 Center() const;

    const Movement& GetMovement() const { return movement; }
    engine::Vector2Int Size() const { return size; }

    engine::MaterialRef difficultTerrainMaterial;
    engine::MaterialRef dashMaterial;
    engine::MaterialRef dashDifficultTerrainMaterial;

private:
    Movement movement;
    engine::Vector2Int size{1, 1};
};

} // namespace talemoot
