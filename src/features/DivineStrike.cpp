/*
 * Adds radiant dice to a hit and limits them to one use per turn through a marker effect on the
 * character.
 */
#include "features/DivineStrike.h"

#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "rules/Damage.h"

namespace talemoot {

bool DivineStrike::Available() const {
    return !character->HasEffect<DivineStrikeUsed>();
}

// Outside initiative no marker is added, so the strike stays available.
void DivineStrike::Use(std::vector<ChangeData>& changes) const {
    if (TurnManager::InInitiative()) {
        DivineStrikeUsed().AddChanges(*character, changes);
    }
}

int32_t DivineStrike::NumDice() const {
    return classLevel && classLevel->Level() >= 14 ? 2 : 1;
}

// A critical hit doubles the dice: 2d8 becomes 4d8 from 14th level.
std::shared_ptr<DamagePart> DivineStrike::AdditionalDamage(bool critical) const {
    return std::make_shared<DamagePart>(critical ? NumDice() * 2 : NumDice(), 8, DamageType::Radiant);
}

} // namespace talemoot
