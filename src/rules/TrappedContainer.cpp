/*
 * Marks the entity as a container and follows its visibility refresh with that of the trap's
 * marking.
 */
#include "rules/TrappedContainer.h"

#include "rules/TrapDisplay.h"

namespace talemoot {

TrappedContainer::TrappedContainer(std::string objectName)
    : Entity(std::move(objectName)) {
    container = true;
}

void TrappedContainer::RefreshVisibility() {
    Entity::RefreshVisibility();
    TrapDisplay::Refresh(*this, trapDisplay);
}

} // namespace talemoot
