#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"
#include "play/AbilityData.h"

#include <cstdint>
#include <memory>

namespace talemoot {

class Damage;

// Extra weapon dice on a melee critical hit, more of them at higher barbarian levels.
class BrutalCritical final : public BasicPassiveAbility {
public:
    using Data = FeatureRecord<BrutalCritical>;

    using BasicPassiveAbility::BasicPassiveAbility;

    static int32_t NumDiceAt(int32_t barbarianLevel);
    int32_t NumDice() const;
    // A new part of NumDice dice of the first part's die and type; nothing for damage without
    // parts.
    void AddDamage(Damage& damage) const;
};

} // namespace talemoot
