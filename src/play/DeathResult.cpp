/*
 * Appends the records a death needs: KillChanges writes the dead state itself and hands over to
 * OnDeathChanges, which a caller that has already recorded the death uses directly.
 */
#include "play/DeathResult.h"

#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/Monster.h"
#include "rules/SlainMonster.h"

namespace talemoot::DeathResult {

void KillChanges(const Character& target, std::vector<ChangeData>& changes) {
    ChangeData change = target.ModifyChange();
    change.Set("hp", int32_t{0});
    change.Set("dead", true);
    // A creature that is already prone gets no second entry for it.
    if (!target.Has({Condition::prone})) {
        change.Set("add_conditions", OrderedSet<Condition>{Condition::prone});
    }
    changes.push_back(std::move(change));
    OnDeathChanges(target, changes);
}

void OnDeathChanges(const Character& target, std::vector<ChangeData>& changes) {
    if (target.InInitiative()) {
        TurnManager::RemoveFromInitiativeChange(target, changes);
    }
    if (const auto* monster = dynamic_cast<const Monster*>(&target)) {
        // Addressed to the game rather than to the monster, so ModifyChange is not used here.
        ChangeData slain;
        slain.Set("type", "game");
        slain.Set("add_slain_monsters", SlainMonster(*monster));
        changes.push_back(std::move(slain));
    }
}

} // namespace talemoot::DeathResult
