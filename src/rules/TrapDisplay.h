#pragma once

namespace talemoot {

namespace engine {
class SceneObject;
}
class Entity;

// The marking of the trap on a trapped door or container, refreshed with the entity's visibility:
// players see it only on a revealed trap with charges left, the GM on every trap with charges left.
namespace TrapDisplay {

// Reports an entity without a trap; a missing marking object is simply not shown.
void Refresh(Entity& entity, engine::SceneObject* trapDisplay);

} // namespace TrapDisplay
} // namespace talemoot
