/*
 * Puts a reckless attack effect on the barbarian who uses it, provided no other reason, spent
 * action or running effect forbids it.
 */
#include "features/RecklessAttack.h"

#include "play/CreatureEffects.h"
#include "rules/Character.h"

namespace talemoot {

std::optional<std::string> RecklessAttack::ReasonCantUse() const {
    if (auto reason = ActiveAbilityReasonCantUse()) {
        return reason;
    }
    // The effect has to be taken up before the action is spent, although it costs no action
    // itself.
    if (character->actionUsed) {
        return "Action already used";
    }
    if (character->HasEffect<RecklessAttackEffect>()) {
        return "Already active";
    }
    return std::nullopt;
}

void RecklessAttack::TargetSelected(const TargetSelection*) {
    std::vector<ChangeData> changes = Changes(*character);
    RecklessAttackEffect reckless;
    reckless.AddChanges(*character, changes);
    changes.push_back(MessageChange(std::nullopt));
    SendUse(std::move(changes));
}

} // namespace talemoot
