#pragma once

#include "rules/Character.h"
#include "rules/PlayerCharacter.h"
#include "util/OrderedSet.h"

#include <cstdint>

namespace talemoot {

// What the rules of one action have already decided about a creature (its pending twins), so that
// records that are refused leave it as they found it.
class PendingValues {
public:
    explicit PendingValues(Character& mover)
        : creature(mover)
        , hp(mover.newHp)
        , dead(mover.newDead)
        , conditions(mover.newConditions) {
        if (const auto* pc = dynamic_cast<const PlayerCharacter*>(&mover)) {
            deathSaveFailure = pc->newDeathSaveFailure;
        }
    }

    void Restore() const {
        creature.newHp = hp;
        creature.newDead = dead;
        creature.newConditions = conditions;
        if (auto* pc = dynamic_cast<PlayerCharacter*>(&creature)) {
            pc->newDeathSaveFailure = deathSaveFailure;
        }
    }

private:
    Character& creature;
    int32_t hp;
    bool dead;
    OrderedSet<Condition> conditions;
    int32_t deathSaveFailure = 0;
};

} // namespace talemoot
