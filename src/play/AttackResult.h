#pragma once

#include "rules/D20Roll.h"
#include "sync/ChangeData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {

class AttackAbility;
class Entity;

// The outcome of one attack roll.
struct AttackResult {
    // Rolls the attack of attack.character against attack.target with every reason for advantage
    // and disadvantage, in a fixed order that the roll text shows; appends the records of the
    // effects and features the roll uses up.
    static AttackResult Get(AttackAbility& attack, int32_t attackModifier, int32_t shortRange,
                            std::vector<ChangeData>& changes);

    // "Attack Roll: " and the roll's text, then "\nCritical!" or, for a natural 1, "\nCritical Miss".
    std::string RollString() const;

    std::shared_ptr<D20Roll> roll;
    bool hit = false;
    bool critical = false;
    Entity* target = nullptr;
};

} // namespace talemoot
