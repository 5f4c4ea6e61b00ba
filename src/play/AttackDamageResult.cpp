/*
 * Works out what one attack roll does to its target and writes the message and records for it. The
 * constructor stores the roll, takes the damage and calculates the impact at once, so the object
 * is ready for AddChanges. Uncanny Dodge is decided during that calculation, and the flag it sets
 * later makes AddChanges report and spend the reaction.
 */
#include "play/AttackDamageResult.h"

#include "features/RogueAbilities.h"
#include "rules/Entity.h"
#include "rules/PlayerCharacter.h"
#include "util/MarkupText.h"

#include <utility>

namespace talemoot {

AttackDamageResult::AttackDamageResult(Entity& hurt, Entity& source, std::optional<Damage> damage,
                                       std::string name, AttackResult result)
    : attackResult(std::move(result)) {
    attacker = &source;
    miss = !attackResult.hit;
    critical = attackResult.critical;
    // Damage passed along with a miss is discarded.
    Take(hurt, miss ? std::nullopt : std::move(damage), std::move(name));
    AttackDamageResult::CalculateImpact();
}

void AttackDamageResult::CalculateImpact() {
    DamageResult::CalculateImpact();
    const auto* pc = dynamic_cast<const PlayerCharacter*>(target);
    // The flag also keeps a repeated calculation from halving the damage twice. The base impact
    // must be known first, because a hit that does no damage should not cost the reaction.
    if (useUncannyDodge || totalDamage <= 0 || !pc || pc->reactionUsed ||
        !pc->HasAbility(RogueAbilities::uncannyDodge)) {
        return;
    }
    rawDamage = rawDamage->Half("Uncanny Dodge");
    useUncannyDodge = true;
    // The first impact was based on the full damage, so it is calculated again from the halved
    // amount.
    DamageResult::CalculateImpact();
}

ChangeData AttackDamageResult::MessageChange() {
    std::string message = (miss ? "missed " : "hit ") + LiteralMarkup(target->Name()) + " with <i>" +
                          LiteralMarkup(attackName) + "</i>";
    // Zero damage alone is not enough: a hit that caused failed death saves, a kill or a knockout
    // had an effect, and a target already dead is not described as negated.
    const bool negated = !miss && !alreadyDead && totalDamage <= 0 && deathSaveFails <= 0 && !killed && !koed;
    if (negated) {
        message += " but the damage was negated";
    } else {
        if (totalDamage > 0) {
            message += " for " + DamageText();
        }
        if (critical) {
            message += " (Critical!)";
        }
    }
    return attacker->MessageChange(message + ImpactString(), RollString());
}

std::string AttackDamageResult::RollString() {
    std::string text = attackResult.RollString();
    if (const std::string damage = DamageResult::RollString(); !damage.empty()) {
        text += "\n" + damage;
    }
    return text;
}

void AttackDamageResult::AddChanges(std::vector<ChangeData>& changes) {
    DamageResult::AddChanges(changes);
    if (!useUncannyDodge) {
        return;
    }
    changes.push_back(
        target->MessageChange("used their reaction with <i>Uncanny Dodge</i> to take half damage."));
    ChangeData reaction = target->ModifyChange();
    reaction.Set("reaction_used", true);
    changes.push_back(std::move(reaction));
}

Entity* AttackDamageResult::DamageSource() const {
    return attacker;
}

} // namespace talemoot
