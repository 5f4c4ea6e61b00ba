#pragma once

#include "features/FeatureRecord.h"
#include "features/TurnMark.h"
#include "play/Ability.h"
#include "play/AbilityData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace talemoot {

class DamagePart;

// Radiant d8s on a weapon hit, once a turn in a fight.
class DivineStrike final : public BasicPassiveAbility {
public:
    using Data = FeatureRecord<DivineStrike>;

    using BasicPassiveAbility::BasicPassiveAbility;

    // Not used yet this turn.
    bool Available() const;
    // Out of initiative every hit may strike, so only a fight's turn keeps the mark.
    void Use(std::vector<ChangeData>& changes) const;
    // One d8, two from cleric level 14.
    int32_t NumDice() const;
    // The dice doubled on a critical hit.
    std::shared_ptr<DamagePart> AdditionalDamage(bool critical) const;
};

// The mark of a Divine Strike made this turn; it ends as its bearer's turn does.
class DivineStrikeUsed final : public TurnMark {
public:
    DivineStrikeUsed()
        : TurnMark("DivineStrikeUsed", "Divine Strike (Used)",
                   "Divine strike has been used this turn, and you must wait for your next turn to use it "
                   "again") {}
};
TALEMOOT_REGISTER_EFFECT(DivineStrikeUsed);

} // namespace talemoot
