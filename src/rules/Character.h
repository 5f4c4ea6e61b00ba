#pragma once

#include "rules/AbilityType.h"
#include "rules/Entity.h"

#include <cstdint>

namespace talemoot {

// A creature: an entity that takes turns.
class Character : public Entity {
public:
    using Entity::Entity;

    // The score of the ability; a value that names no ability is reported and scores 3.
    int32_t GetAttribute(AbilityType type) const;

    // Spent this turn; reset when its next turn starts.
    bool actionUsed = false;

    // The ability scores.
    int32_t strength = 10;
    int32_t dexterity = 10;
    int32_t constitution = 10;
    int32_t intelligence = 10;
    int32_t wisdom = 10;
    int32_t charisma = 10;
};

} // namespace talemoot
