#pragma once

#include "rules/Entity.h"

namespace talemoot {

// A door: closed, it blocks every mover and, when its template heavily obscures, sight too;
// open, neither. Its state is its object's Openable; without one it counts as closed.
class Door : public Entity {
public:
    using Entity::Entity;

    bool Open() const;
    Obstruction DoesObstruct(const Entity& entity) const override;
    bool ObscuresVision() const override;
};

} // namespace talemoot
