/*
 * Brings a trap's marking in line with the current state: it shows only while both the entity and
 * the trap's own display rule allow it, and the trap's animation is updated with or without a
 * marking.
 */
#include "rules/TrapDisplay.h"

#include "rules/Entity.h"
#include "rules/Trap.h"
#include "sync/ErrorLogger.h"

namespace talemoot::TrapDisplay {

void Refresh(Entity& entity, engine::SceneObject* trapDisplay) {
    Trap* trap = SaveableBehaviour::PartOf<Trap>(entity);
    if (!trap) {
        ErrorLogger::Log("trap not found for: " + entity.Name());
        return;
    }
    if (trapDisplay) {
        trapDisplay->SetActive(entity.IsVisible() && trap->DisplayVisible());
    }
    trap->UpdateVisibility();
}

} // namespace talemoot::TrapDisplay
