#pragma once

#include "rules/Entity.h"

namespace talemoot {

// A creature: an entity that takes turns.
class Character : public Entity {
public:
    using Entity::Entity;

    // Spent this turn; reset when its next turn starts.
    bool actionUsed = false;
};

} // namespace talemoot
