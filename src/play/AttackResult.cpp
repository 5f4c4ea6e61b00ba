/*
 * Resolves an attack roll against a target's armour class, and decides both hit and critical. The
 * d20 is rolled first, then the attacker's and the target's reasons are added to the roll as
 * modifiers, advantages and disadvantages, and only then is the result read. Effects that are used
 * up by the attack append their removal to the caller's change list along the way. Reasons are
 * added in a fixed order, so moving a check also changes the roll text.
 */
#include "play/AttackResult.h"

#include "features/BarbarianAbilities.h"
#include "features/MonsterAbilities.h"
#include "features/RogueAbilities.h"
#include "play/ActionEffects.h"
#include "play/AttackAbility.h"
#include "play/ConditionEffects.h"
#include "play/CreatureEffects.h"
#include "play/FeatureUses.h"
#include "play/SpellEffects.h"
#include "play/WeaponAttack.h"
#include "rules/Character.h"

#include <algorithm>

namespace talemoot {
namespace {

// Collects the effects of type T, subclasses included, in the order the entity holds them. The
// pointers do not own the effects, so they are valid only while the entity keeps them.
template <typename T> std::vector<T*> EffectsOf(const Entity& entity) {
    std::vector<T*> found;
    for (const auto& effect : entity.effects) {
        if (auto* each = dynamic_cast<T*>(effect.get())) {
            found.push_back(each);
        }
    }
    return found;
}

bool Helpless(const Character& creature) {
    return creature.Has(Character::turnSkippingConditions);
}

int32_t D4() {
    return Roll::Do(1, 4, 0)->Value();
}

// An ally of the attacker stands next to the target, able to act.
bool PackTactics(const Character& attacker, const Entity& target) {
    if (!attacker.HasAbility(MonsterAbilities::packTactics)) {
        return false;
    }
    return std::ranges::any_of(target.Adjacent(), [&attacker](const Entity* near) {
        const auto* ally = dynamic_cast<const Character*>(near);
        // The attacker can itself be among the target's neighbours, so it is excluded; otherwise
        // it would count as its own ally.
        return ally && ally != &attacker && ally->friendly == attacker.friendly && !ally->newDead &&
               !Helpless(*ally);
    });
}

// A foe next to the attacker, able to act, sees it shoot.
bool WatchedAtCloseRange(const Character& attacker) {
    return std::ranges::any_of(attacker.Adjacent(), [&attacker](const Entity* near) {
        const auto* foe = dynamic_cast<const Character*>(near);
        // All three tests must hold for the same neighbour: a foe that is able to act but cannot
        // see the attacker causes no disadvantage.
        return foe && foe != &attacker && foe->friendly != attacker.friendly && !Helpless(*foe) &&
               foe->CanSee(attacker);
    });
}

bool RecklessStrength(const AttackAbility& attack) {
    const auto* weaponAttack = dynamic_cast<const WeaponAttack*>(&attack);
    // A melee weapon attack made with another ability, such as a finesse weapon used with
    // Dexterity, gains nothing from recklessness.
    return weaponAttack && attack.Type() == AttackType::Melee &&
           weaponAttack->AbilityModifier() == AbilityType::Strength;
}

// The reasons the attacker brings to the roll.
void AttackerReasons(AttackAbility& attack, Character& attacker, Entity& target, int32_t distance,
                     int32_t shortRange, D20Roll& roll, std::vector<ChangeData>& changes) {
    // Blessed and bane each roll their own die, so both can apply to one attack: a 4 for the
    // blessing and a 1 for the bane add up to +3.
    if (attacker.HasEffect<Blessed>()) {
        roll.AdditionalModifier(D4(), "blessed [1d4]");
    }
    if (attacker.HasEffect<BaneEffect>()) {
        roll.AdditionalModifier(-D4(), "bane [1d4]");
    }
    if (PackTactics(attacker, target)) {
        roll.advantages.emplace_back("Pack Tactics");
    }
    // One attack uses up one such effect. With two on the attacker, the second stays for the next
    // attack.
    if (const auto next = EffectsOf<DisadvantageOnNextAttackEffect>(attacker); !next.empty()) {
        roll.disadvantages.push_back(next.front()->name);
        next.front()->RemoveChanges(changes, false);
    }
    // The effect counts only against the creature it was cast on, so attacking someone else leaves
    // it in place.
    for (TrueStrikeEffect* strike : EffectsOf<TrueStrikeEffect>(attacker)) {
        if (strike->Target() == &target) {
            roll.advantages.push_back(strike->name);
            strike->RemoveChanges(changes, false);
        }
    }
    if (attacker.HasEffect<RecklessAttackEffect>() && RecklessStrength(attack)) {
        roll.advantages.emplace_back("Reckless Attack");
    }
    // The short range itself is still free of disadvantage: with a short range of 6, a distance of
    // 6 is fine and 7 is long range.
    if (distance > shortRange) {
        roll.disadvantages.emplace_back("long range");
    }
    if (attack.Type() == AttackType::Ranged && WatchedAtCloseRange(attacker)) {
        roll.disadvantages.emplace_back("Ranged atk close combat");
    }
    if (attacker.HasAbility(MonsterAbilities::sunlightSensitivity) &&
        FeatureUses::Holds(MonsterAbilities::sunlightSensitivity, attacker)) {
        roll.disadvantages.emplace_back("sunlight sensitivity");
    }
    if (!attacker.CanSee(target)) {
        roll.disadvantages.emplace_back("can't see target");
    }
    if (attacker.Has({Condition::exhaustion3, Condition::exhaustion4, Condition::exhaustion5})) {
        roll.disadvantages.emplace_back("exhaustion lv3");
    }
    if (attacker.Has({Condition::poisoned})) {
        roll.disadvantages.emplace_back("poisoned");
    }
    if (attacker.Has({Condition::prone})) {
        roll.disadvantages.emplace_back("prone");
    }
    if (attacker.squeezed) {
        roll.disadvantages.emplace_back("squeezed");
    }
}

// The reasons the target brings, the attacker's fears among them.
void TargetReasons(Character& attacker, Entity& target, int32_t distance, D20Roll& roll,
                   std::vector<ChangeData>& changes) {
    if (target.HasEffect<Dodging>()) {
        roll.disadvantages.emplace_back("dodging");
    }
    if (const auto bolts = EffectsOf<GuidingBoltEffect>(target); !bolts.empty()) {
        // The effect sits on the target, so whoever attacks next gains the advantage and uses it
        // up. Further bolts stay for later attacks.
        roll.advantages.emplace_back("Guiding Bolt");
        bolts.front()->RemoveChanges(changes, false);
    }
    // Mindless Rage sets fear aside only while the rage effect is active; having the feature is
    // not enough.
    if (!(attacker.HasAbility(BarbarianAbilities::mindlessRage) && attacker.HasEffect<RageEffect>())) {
        for (const Frightened* fear : EffectsOf<Frightened>(attacker)) {
            const Entity* source = fear->AfraidOf();
            // Fear matters only while its source is in sight, and each visible source adds its own
            // line. The source need not be the target of this attack.
            if (source && attacker.CanSee(*source)) {
                roll.disadvantages.push_back("Frightened: " + source->Name());
            }
        }
    }
    // Everything below concerns creatures. For other entities the roll ends with the reasons
    // gathered so far.
    auto* creature = dynamic_cast<Character*>(&target);
    if (!creature) {
        return;
    }
    if (!creature->CanSee(attacker)) {
        roll.advantages.emplace_back("can't see attacker");
    }
    if (creature->Has({Condition::prone})) {
        // Distance 1 gives advantage against a prone target, while distance 2 or more gives
        // disadvantage.
        if (distance < 2) {
            roll.advantages.emplace_back("target prone close range");
        } else {
            roll.disadvantages.emplace_back("target prone");
        }
    }
    if (creature->Has({Condition::unconscious})) {
        roll.advantages.emplace_back("unconcious");
    }
    if (creature->squeezed) {
        roll.advantages.emplace_back("target squeezed");
    }
    if (creature->HasAbility(RogueAbilities::elusive) && !Helpless(*creature)) {
        while (roll.Advantage()) {
            roll.disadvantages.emplace_back("Elusive");
        }
    }
    if (creature->HasEffect<RecklessAttackEffect>()) {
        roll.advantages.emplace_back("Reckless Attack");
    }
}

} // namespace

// The attack's target must be set before the call, since it is dereferenced without a check;
// ExecuteChanges does so. The change list is appended to and never cleared.
AttackResult AttackResult::Get(AttackAbility& attack, int32_t attackModifier, int32_t shortRange,
                               std::vector<ChangeData>& changes) {
    Character& attacker = *attack.character;
    Entity& target = *attack.target;
    const int32_t distance = attacker.Distance(target);
    AttackResult result;
    result.target = &target;
    result.roll = D20Roll::Do(attackModifier);
    D20Roll& roll = *result.roll;
    AttackerReasons(attack, attacker, target, distance, shortRange, roll, changes);
    TargetReasons(attacker, target, distance, roll, changes);

    // Read only after all reasons are in, because advantage and disadvantage can change which die
    // counts.
    result.critical = roll.Critical(attack.CritOn());
    // A critical failure misses whatever the total. Otherwise a tie hits: a 12 with a modifier of
    // +5 makes 17 and hits armour class 17, and a critical hits any armour class.
    if (!roll.CriticalFail()) {
        result.hit = result.critical || roll.Value() >= target.AC();
    }
    // Tried only once the roll has missed, so the feature is not spent on an attack that hits
    // anyway. The roll itself is left unchanged.
    if (!result.hit && attacker.HasAbility(RogueAbilities::strokeOfLuck) &&
        FeatureUses::Apply(RogueAbilities::strokeOfLuck, attacker, changes)) {
        changes.push_back(attacker.MessageChange("used <i>Stroke of Luck</i> to turn miss into a hit."));
        result.hit = true;
    }
    const auto* creature = dynamic_cast<const Character*>(&target);
    // Comes after Stroke of Luck, so a miss that was turned into a hit on an unconscious creature
    // is critical as well.
    if (creature && result.hit && creature->Has({Condition::unconscious})) {
        result.critical = true;
    }
    return result;
}

std::string AttackResult::RollString() const {
    std::string text = "Attack Roll: " + roll->ToString();
    // Critical is tested first: a natural 1 that Stroke of Luck turned into a hit on an
    // unconscious creature reads "Critical!".
    if (critical) {
        text += "\nCritical!";
    } else if (roll->CriticalFail()) {
        text += "\nCritical Miss";
    }
    return text;
}

} // namespace talemoot
