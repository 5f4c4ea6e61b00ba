/*
 * Finds the entity a part belongs to by casting its direct parent. MyEntity keeps what it finds
 * and throws without one; FindEntity looks again on each call until that pointer is kept.
 */
#include "rules/SaveableBehaviour.h"

#include "rules/Entity.h"

#include <stdexcept>

namespace talemoot {

Entity& SaveableBehaviour::MyEntity() {
    if (!entity) {
        entity = dynamic_cast<Entity*>(SceneObject::Parent());
    }
    if (!entity) {
        throw std::logic_error("No Entity for SaveableBehaviour: " + Name());
    }
    return *entity;
}

Entity* SaveableBehaviour::FindEntity() const {
    return entity ? entity : dynamic_cast<Entity*>(SceneObject::Parent());
}

std::string SaveableBehaviour::EntityName() const {
    const Entity* owner = FindEntity();
    return owner ? owner->Name() : Name();
}

} // namespace talemoot
