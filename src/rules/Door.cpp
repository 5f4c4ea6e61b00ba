/*
 * Decides whether a door stops movement and sight by asking its Openable afresh each time, so the
 * door keeps no state to update.
 */
#include "rules/Door.h"

#include "rules/Obstruction.h"
#include "rules/Openable.h"

namespace talemoot {

bool Door::Open() const {
    const Openable* openable = SaveableBehaviour::PartOf<Openable>(*this);
    return openable && openable->Open;
}

Obstruction Door::DoesObstruct(const Entity& /*entity*/) const {
    return Open() ? Obstruction::Open() : Obstruction::Blocked();
}

bool Door::ObscuresVision() const {
    return !Open() && Entity::ObscuresVision();
}

} // namespace talemoot
