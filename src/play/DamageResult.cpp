/*
 * Works out what a blow does to its target and turns that into change records. A constructor keeps
 * the inputs and calculates the impact at once against the target's pending hit points; AddChanges
 * later writes the message, lowers those pending values and appends the records that follow. A
 * second blow on the same target has to be made after the first has added its changes, or it is
 * measured against the old hit points.
 */
#include "play/DamageResult.h"

#include "board/AnimationManager.h"
#include "features/BarbarianAbilities.h"
#include "play/CreatureEffects.h"
#include "play/DeathResult.h"
#include "play/FeatureUses.h"
#include "rules/Character.h"
#include "rules/Entity.h"
#include "rules/PlayerCharacter.h"
#include "util/MarkupText.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace talemoot {
namespace {

// The parts added up in 64 bits, so that no sum of amounts wraps round to a small one; the
// hit points take it clamped to 32 bits.
int32_t SumOf(const Damage& damage) {
    int64_t sum = 0;
    for (const auto& part : damage) {
        sum += part->Amount();
    }
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A raging creature with Relentless Rage that makes its save stays on its feet.
bool KeepsRaging(Character& creature, std::vector<ChangeData>& changes) {
    // The feature is tried last, since applying it can append records; a creature without the
    // ability or the rage must not reach it.
    return creature.HasAbility(BarbarianAbilities::relentlessRage) && creature.HasEffect<RageEffect>() &&
           FeatureUses::Apply(BarbarianAbilities::relentlessRage, creature, changes);
}

// A plain creature that is not a player's is a monster: it dies at 0 hit points.
void CreatureImpact(DamageResult& result, Character& creature) {
    auto* pc = dynamic_cast<PlayerCharacter*>(&creature);
    if (!pc) {
        result.killed = true;
        return;
    }
    // Damage left over after the hit points are gone kills outright once it reaches the maximum:
    // with 5 of 20 left, 25 kills (25 - 5 = 20) and 24 knocks out. The 64-bit subtraction cannot
    // overflow.
    if (int64_t{result.totalDamage} - pc->newHp >= pc->HPMax()) {
        result.killed = true;
    } else if (pc->newHp > 0) {
        result.koed = true;
    } else {
        // No hit points were left, so the blow costs death saves: with 2 failures pending, one
        // more makes 3 and kills. critical is read here, so it must be set before the impact is
        // calculated.
        result.deathSaveFails = result.critical ? 2 : 1;
        result.killed = result.deathSaveFails + pc->newDeathSaveFailure >= 3;
    }
}

} // namespace

DamageResult::DamageResult(Entity& hurt, std::optional<Damage> damage, std::string name) {
    Take(hurt, std::move(damage), std::move(name));
    DamageResult::CalculateImpact();
}

void DamageResult::Take(Entity& hurt, std::optional<Damage> damage, std::string name) {
    target = &hurt;
    rawDamage = std::move(damage);
    attackName = std::move(name);
}

void DamageResult::CalculateImpact() {
    totalDamage = 0;
    deathSaveFails = 0;
    killed = false;
    koed = false;
    alreadyDead = false;
    trueDamage = TrueDamage();
    if (!rawDamage || !target) {
        return;
    }
    Entity& hurt = *target;
    trueDamage = hurt.GetTrueDamage(*rawDamage);
    totalDamage = SumOf(trueDamage);
    if (totalDamage == 0) {
        return;
    }
    auto* creature = dynamic_cast<Character*>(&hurt);
    if (creature && creature->newDead) {
        // Cleared so that AddChanges stops after the message.
        totalDamage = 0;
        alreadyDead = true;
        return;
    }
    if (totalDamage < hurt.newHp) {
        return;
    }
    if (creature) {
        CreatureImpact(*this, *creature);
    }
    // Capped after CreatureImpact, which needs the excess: 12 against 7 becomes 7, and the pending
    // hit points end at 0. A target already at 0 gets 0 here, whatever the blow did to its death
    // saves.
    totalDamage = hurt.newHp;
}

ChangeData DamageResult::MessageChange() {
    return target->MessageChange("took " + DamageText() + " from <i>" + LiteralMarkup(attackName) + "</i>" +
                                     ImpactString(),
                                 RollString());
}

std::string DamageResult::RollString() {
    return trueDamage.RollString();
}

void DamageResult::AddChanges(std::vector<ChangeData>& changes) {
    changes.push_back(MessageChange());
    // A creature at 0 hit points loses none, yet a failed death save or a kill still has to be
    // recorded.
    if (totalDamage <= 0 && deathSaveFails <= 0 && !killed) {
        return;
    }
    ChangeData change = target->ModifyChange();
    target->newHp -= totalDamage;
    change.Set("hp", target->newHp);
    auto* creature = dynamic_cast<Character*>(target);
    if (creature) {
        // Tried before the conditions are added, so that a creature kept up at 1 hit point is not
        // made prone and unconscious.
        if (target->newHp == 0 && !killed && KeepsRaging(*creature, changes)) {
            target->newHp = 1;
            change.Set("hp", 1);
            koed = false;
        }
        if (killed || koed) {
            creature->AddConditionsChanges(Condition::prone, Condition::unconscious, changes);
        }
        auto* pc = dynamic_cast<PlayerCharacter*>(creature);
        if (killed) {
            change.Set("dead", true);
            creature->newDead = true;
        } else if (koed && pc) {
            // A fresh knock-out starts the death saves from nothing, in the record and in the
            // pending count.
            change.Set("stable", false);
            change.Set("death_save_success", int32_t{0});
            change.Set("death_save_failure", int32_t{0});
            pc->newDeathSaveFailure = 0;
        } else if (deathSaveFails > 0 && pc) {
            pc->newDeathSaveFailure += deathSaveFails;
            // The record holds the new total, not the increase: one earlier failure and one now
            // write 2.
            change.Set("death_save_failure", pc->newDeathSaveFailure);
            if (pc->stable) {
                change.Set("stable", false);
            }
        }
    }
    changes.push_back(std::move(change));
    // Called after the hit point record is appended, so whatever the effects add follows it. They
    // get the full damage, not the capped total.
    target->OnDamageReceived(DamageSource(), trueDamage, changes);
    if (creature && killed) {
        DeathResult::OnDeathChanges(*creature, changes);
        return;
    }
    if (alreadyDead || koed) {
        return;
    }
    changes.push_back(AnimationManager::TriggeredChange(*target, "hit", 0, false, 0, false));
}

// The order of the tests decides: a fatal third failure sets both killed and deathSaveFails, and
// is told as a kill.
std::string DamageResult::ImpactString() const {
    if (alreadyDead) {
        return " but " + LiteralMarkup(target->Name()) + " was already dead";
    }
    if (killed) {
        return " killing them";
    }
    if (koed) {
        return " knocking them unconscious";
    }
    if (deathSaveFails == 2) {
        return " causing them to fail two death saves";
    }
    if (deathSaveFails > 0) {
        return " causing them to fail a death save";
    }
    return {};
}

AttackerDamageResult::AttackerDamageResult(Entity& hurt, Entity& source, std::optional<Damage> damage,
                                           std::string name)
    : attacker(&source) {
    Take(hurt, std::move(damage), std::move(name));
    DamageResult::CalculateImpact();
}

ChangeData AttackerDamageResult::MessageChange() {
    return attacker->MessageChange("hit " + LiteralMarkup(target->Name()) + " with <i>" +
                                       LiteralMarkup(attackName) + "</i> for " + DamageText() +
                                       ImpactString(),
                                   RollString());
}

SavedDamageResult::SavedDamageResult(Entity& hurt, Entity& source, std::optional<Damage> damage,
                                     std::string name, SavingThrow save)
    : savingThrow(std::move(save)) {
    // Set here because the protected default constructor leaves it null.
    attacker = &source;
    Take(hurt, std::move(damage), std::move(name));
    DamageResult::CalculateImpact();
}

ChangeData SavedDamageResult::MessageChange() {
    std::string message = (alreadyDead || totalDamage != 0 ? "hit " : "missed ") +
                          LiteralMarkup(target->Name()) + " with <i>" + LiteralMarkup(attackName) + "</i>";
    if (totalDamage != 0) {
        message += " for " + DamageText();
    }
    return attacker->MessageChange(message + ImpactString(), RollString());
}

std::string SavedDamageResult::RollString() {
    return savingThrow.ToString() + "\n" + trueDamage.RollString();
}

} // namespace talemoot
