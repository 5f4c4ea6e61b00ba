#pragma once

#include "features/FeatureRecord.h"
#include "features/TurnMark.h"
#include "play/Ability.h"
#include "play/AbilityData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace talemoot {

class D20Roll;
class Damage;
class WeaponAttack;

// Extra dice of damage, once a turn, on a weapon hit that has advantage or an enemy of the target
// beside it.
class SneakAttack final : public BasicPassiveAbility {
public:
    using Data = FeatureRecord<SneakAttack, AbilityData>;

    using BasicPassiveAbility::BasicPassiveAbility;

    // The rogue level halved, rounded up.
    int32_t NumDice() const;
    // Not used yet this turn.
    bool Available() const;
    // Adds the dice to a qualifying hit's damage and marks the turn's use; false, changing nothing,
    // when the hit does not qualify.
    bool Apply(const WeaponAttack& attack, const D20Roll& attackRoll, bool critical, const Entity& target,
               Damage& damage, std::vector<ChangeData>& changes) const;
    // Out of initiative every hit may qualify, so only a fight's turn keeps the mark.
    void Use(std::vector<ChangeData>& changes) const;
};

// The mark of a Sneak Attack made this turn; it ends as its bearer's turn does.
class SneakAttackUsed final : public TurnMark {
public:
    SneakAttackUsed()
        : TurnMark("SneakAttackUsed", "Sneak Attack (Used)",
                   "Sneak Attack has been used this turn, and you must wait for your next turn to use it "
                   "again") {}
};
TALEMOOT_REGISTER_EFFECT(SneakAttackUsed);

} // namespace talemoot
