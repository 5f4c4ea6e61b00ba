/*
 * Turns one chosen target into the full list of records for an attack, then sends that list in one
 * go. ExecuteChanges sets the target, collects the cost and the swing, rolls, and hands the result
 * to HandleAttackResult, which damaging attacks use to build and apply their damage. The cost side
 * reads the turn state: ReasonCantUse decides whether the attack may be made, and CharacterChange
 * writes what it spends. The target field is shared by the roll and the damage step, so it must be
 * set before either runs.
 */
#include "play/AttackAbility.h"

#include "board/AnimationManager.h"
#include "features/BarbarianAbilities.h"
#include "features/ClericAbilities.h"
#include "features/FighterAbilities.h"
#include "features/RogueAbilities.h"
#include "features/SharedAbilities.h"
#include "play/AttackDamageResult.h"
#include "play/AttackResult.h"
#include "play/FeatureUses.h"
#include "play/TurnManager.h"
#include "play/WeaponAttack.h"
#include "rules/Dice.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "sync/ErrorLogger.h"
#include "util/EnumNames.h"
#include "util/NumberText.h"

#include <algorithm>
#include <utility>

namespace talemoot {
namespace {

// Treats the cost constants as one unbroken range from free to action, so the order of those
// constants matters here.
bool KnownActionTime(int32_t time) {
    return time >= ActiveAbility::free && time <= ActiveAbility::action;
}

} // namespace

std::optional<std::string> AttackAbility::ShortDescription() const {
    return "Hit " + Dice::ModifierString(AttackModifier(), true);
}

std::string AttackAbility::TypeString() const {
    return EnumName(Type());
}

void AttackAbility::TargetSelected(const TargetSelection* selection) {
    // A missing or empty selection becomes null, which ExecuteChanges reports and answers with
    // nothing, so nothing is sent.
    Entity* attacked = selection && !selection->entities.empty() ? selection->entities.front() : nullptr;
    if (auto changes = ExecuteChanges(attacked)) {
        SendUse(std::move(*changes));
    }
}

std::optional<std::string> AttackAbility::ReasonCantUse() const {
    if (auto reason = character->ReasonCantTakeActions(true)) {
        return reason;
    }
    // Outside initiative costs are not tracked, so only the check on taking actions can refuse the
    // attack.
    if (!TurnManager::InInitiative()) {
        return std::nullopt;
    }
    switch (ActionTime()) {
    case action: {
        if (!character->actionUsed) {
            return std::nullopt;
        }
        if (const auto* pc = dynamic_cast<const PlayerCharacter*>(character)) {
            // A spent action still allows an attack while extra attacks remain: with extraAttacks
            // at 1 the attack is allowed, at 0 it is refused.
            return pc->extraAttacks < 1 ? std::optional<std::string>("Action used") : std::nullopt;
        }
        if (const auto* monster = dynamic_cast<const Monster*>(character)) {
            return monster->CanMultiattack(Name()) ? std::nullopt : std::optional<std::string>("Action used");
        }
        ErrorLogger::Log("Unexpected character type: " + character->Name());
        return "Action used";
    }
    case bonusAction:
        return character->bonusUsed ? std::optional<std::string>("Bonus action used") : std::nullopt;
    case reaction:
        return character->reactionUsed ? std::optional<std::string>("Reaction used") : std::nullopt;
    case free:
        return std::nullopt;
    default:
        return "Unexpected action time";
    }
}

std::vector<ChangeData> AttackAbility::Changes(const std::vector<Entity*>& targets) const {
    std::vector<ChangeData> changes = ActiveAbility::Changes(targets);
    // This relies on the base list ending with the attacker's record; if the base appended
    // anything after it, the wrong record would be dropped.
    if (TurnManager::InInitiative() && !KnownActionTime(ActionTime())) {
        // The attacker's own record, last: an attack of no known cost spends nothing.
        changes.pop_back();
    }
    return changes;
}

ChangeData AttackAbility::CharacterChange() const {
    ChangeData change = character->ModifyChange();
    if (!TurnManager::InInitiative()) {
        return change;
    }
    const int32_t time = ActionTime();
    if (!KnownActionTime(time)) {
        // The change returned here holds no cost, and Changes removes it from the list under the
        // same condition.
        ErrorLogger::Log("unexpected ActionTime " + NumberText::Format(time) + " on " + Name());
        return change;
    }
    // Costs other than an action return before the extra attack logic, so a bonus action or
    // reaction attack neither grants nor uses up extra attacks.
    if (time != action) {
        UseAction(change);
        return change;
    }
    if (const auto* pc = dynamic_cast<const PlayerCharacter*>(character)) {
        // With one extra attack, the first attack sets action_used and extra_attacks to 1, and the
        // second sets extra_attacks to 0. After that ReasonCantUse answers "Action used".
        if (pc->extraAttacks <= 0) {
            change.Set("action_used", true);
            if (const int32_t extra = NumExtraAttacks(*pc); extra > 0) {
                change.Set("extra_attacks", extra);
            }
        } else {
            change.Set("extra_attacks", pc->extraAttacks - 1);
        }
        return change;
    }
    if (const auto* monster = dynamic_cast<const Monster*>(character)) {
        // The list is copied, extended and written back whole. A name used twice appears twice.
        std::vector<std::string> used = monster->multiattacksUsed;
        used.push_back(Name());
        change.Set("multiattacks_used", used);
    }
    change.Set("action_used", true);
    return change;
}

std::vector<ChangeData> AttackAbility::AttackAnimations(Entity& attacked) {
    return {character->LookAtChange(attacked), character->TriggeredAnimationChange("punch")};
}

std::optional<std::vector<ChangeData>> AttackAbility::ExecuteChanges(Entity* attacked) {
    // Set even when null, so a failed use does not leave the previous target behind.
    target = attacked;
    if (!attacked) {
        ErrorLogger::Log("can't attack null");
        return std::nullopt;
    }
    std::vector<ChangeData> changes = Changes(*attacked);
    std::vector<ChangeData> swing = AttackAnimations(*attacked);
    changes.insert(changes.end(), std::make_move_iterator(swing.begin()),
                   std::make_move_iterator(swing.end()));
    // The roll reads the target from this object and appends the records of whatever it uses up,
    // so they come after the cost and the swing and before the damage.
    AttackResult result = AttackResult::Get(*this, AttackModifier(), TargetingOptions().shortRange, changes);
    HandleAttackResult(result, changes);
    return changes;
}

int32_t AttackAbility::NumExtraAttacks(const PlayerCharacter& pc) {
    int32_t most = 0;
    for (const auto& ability : pc.Abilities()) {
        const auto* passive = dynamic_cast<const BasicPassiveAbility*>(ability.get());
        // Features are recognised by the address of their shared data, not by name.
        if (passive && (passive->data == &SharedAbilities::extraAttack ||
                        passive->data == &FighterAbilities::extraAttack)) {
            // Takes the highest number rather than the sum: features giving 1 and 2 yield 2, not
            // 3. A feature without a number counts as 0.
            most = std::max(most, FeatureUses::NumberOf(*passive->data, pc, passive->classLevel).value_or(0));
        }
    }
    return most;
}

std::optional<std::string> DamagingAttackAbility::ShortDescription() const {
    // If the attack's text is "Hit +5" and DamageString gives "1d8+3", the result is "Hit +5 Dmg
    // 1d8+3".
    return AttackAbility::ShortDescription().value_or("") + " Dmg " + DamageString();
}

void DamagingAttackAbility::HandleAttackResult(AttackResult& result, std::vector<ChangeData>& changes) {
    std::string attackName = Name();
    std::optional<talemoot::Damage> damage;
    if (result.hit) {
        // Damage is worked out on a hit only. On a miss it stays empty, and the outcome below is
        // still built so that the miss is announced.
        damage = Damage(result.critical);
        if (dynamic_cast<const WeaponAttack*>(this)) {
            Character& attacker = *character;
            // Built after the damage, because the features below are applied to this hit together
            // with its damage. They run in a fixed order, which is also the order of the suffixes
            // on the attack's name.
            const FeatureUses::Hit hit{*this, *result.roll, result.critical, *target, *damage};
            // HasAbility comes first in each of these tests, so ApplyToHit is not called for an
            // attacker without the feature. The suffix is added only when the feature did apply.
            if (attacker.HasAbility(ClericAbilities::divineStrike) &&
                FeatureUses::ApplyToHit(ClericAbilities::divineStrike, attacker, hit, changes)) {
                attackName += " - Divine Strike";
                if (AnimationManager::instance) {
                    changes.push_back(AnimationManager::instance->GenericChange(
                        "radiantDamage", std::nullopt, 0, target, std::nullopt, std::nullopt, 0, false, 0,
                        false));
                }
            }
            if (attacker.HasAbility(RogueAbilities::sneakAttack) &&
                FeatureUses::ApplyToHit(RogueAbilities::sneakAttack, attacker, hit, changes)) {
                attackName += " - Sneak Attack";
            }
            if (result.critical && Type() == AttackType::Melee &&
                attacker.HasAbility(BarbarianAbilities::brutalCritcal) &&
                FeatureUses::ApplyToHit(BarbarianAbilities::brutalCritcal, attacker, hit, changes)) {
                attackName += " - Brutal Critical";
            }
        }
    }
    // The damage is moved out here, so it must not be read afterwards; the hook below gets the
    // outcome instead.
    AttackDamageResult outcome(*target, *character, std::move(damage), attackName, result);
    outcome.AddChanges(changes);
    AdditionalDamageEffect(outcome, changes);
}

} // namespace talemoot
