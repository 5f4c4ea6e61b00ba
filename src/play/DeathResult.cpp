#include "play/DeathResult.h"

#include "play/TurnManager.h"
#include "rules/Character.h"

namespace talemoot::DeathResult {

void KillChanges(const Character& target, std::vector<ChangeData>& changes) {
    ChangeData change = target.ModifyChange();
    change.Set("hp", int32_t{0});
    change.Set("dead", true);
    if (!target.Has({Condition::prone})) {
        change.Set("add_conditions", OrderedSet<Condition>{Condition::prone});
    }
    changes.push_back(std::move(change));
    OnDeathChanges(target, changes);
}

void OnDeathChanges(const Character& target, std::vector<ChangeData>& changes) {
    // A slain monster's entry for the game comes with monsters.
    if (target.InInitiative()) {
        TurnManager::RemoveFromInitiativeChange(target, changes);
    }
}

} // namespace talemoot::DeathResult
