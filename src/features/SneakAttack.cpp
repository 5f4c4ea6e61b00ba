/*
 * Adds bonus d6 dice to a finesse or ranged weapon hit and records that the turn's use is spent.
 * Apply goes through its conditions before it touches the damage or the changes, then leaves the
 * mark to Use. Available looks for that mark, which blocks a second use.
 */
#include "features/SneakAttack.h"

#include "play/TurnManager.h"
#include "play/WeaponAttack.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "rules/D20Roll.h"
#include "rules/Damage.h"
#include "rules/Weapon.h"

#include <algorithm>

namespace talemoot {
namespace {

// Another creature than the attacker, on the other side from the target, stands next to it.
bool EnemyBeside(const Character& target, const Character& attacker) {
    return std::ranges::any_of(target.Adjacent(), [&](const Entity* near) {
        const auto* creature = dynamic_cast<const Character*>(near);
        return creature && creature != &attacker && creature != &target &&
               creature->friendly != target.friendly;
    });
}

} // namespace

int32_t SneakAttack::NumDice() const {
    const int32_t level = classLevel ? classLevel->Level() : 0;
    // Adding 1 before the integer division rounds up: level 5 gives 6 / 2 = 3 dice, and no class
    // level gives 1 / 2 = 0.
    return (level + 1) / 2;
}

bool SneakAttack::Available() const {
    return !character->HasEffect<SneakAttackUsed>();
}

bool SneakAttack::Apply(const WeaponAttack& attack, const D20Roll& attackRoll, bool critical,
                        const Entity& target, Damage& damage, std::vector<ChangeData>& changes) const {
    if (!Available() || !attack.weapon || !(attack.weapon->finesse || attack.weapon->Ranged())) {
        return false;
    }
    const auto* creature = dynamic_cast<const Character*>(&target);
    if (!creature || damage.empty()) {
        return false;
    }
    // Advantage is enough alone. Without it, disadvantage rules the hit out even when an enemy
    // stands beside the target.
    if (!attackRoll.Advantage() && (attackRoll.Disadvantage() || !EnemyBeside(*creature, *character))) {
        return false;
    }
    // A critical hit doubles the dice: level 5 rolls 6d6 instead of 3d6.
    const int32_t dice = NumDice() * (critical ? 2 : 1);
    damage.push_back(std::make_shared<Damage::Part>(dice, 6, damage.PrimaryType()));
    Use(changes);
    return true;
}

void SneakAttack::Use(std::vector<ChangeData>& changes) const {
    if (TurnManager::InInitiative()) {
        SneakAttackUsed().AddChanges(*character, changes);
    }
}

} // namespace talemoot
