/*
 * Computes the number of extra dice from the barbarian level and appends them to the damage as one
 * more part.
 */
#include "features/BrutalCritical.h"

#include "rules/ClassLevel.h"
#include "rules/Damage.h"
#include "rules/Roll.h"

namespace talemoot {

int32_t BrutalCritical::NumDiceAt(int32_t barbarianLevel) {
    if (barbarianLevel >= 17) {
        return 3;
    }
    return barbarianLevel >= 13 ? 2 : 1;
}

int32_t BrutalCritical::NumDice() const {
    return NumDiceAt(classLevel ? classLevel->Level() : 0);
}

void BrutalCritical::AddDamage(Damage& damage) const {
    if (damage.empty()) {
        return;
    }
    // The first part sets die and type: 1d12 slashing at level 13 gains 2d12 slashing.
    const DamagePart& first = *damage.front();
    damage.push_back(std::make_shared<DamagePart>(NumDice(), first.roll->NumSides(), first.Type()));
}

} // namespace talemoot
