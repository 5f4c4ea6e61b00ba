/*
 * Keeps a barbarian's rage going or ends it, turn by turn. Attacking a creature of the other side
 * or taking damage queues a change that sets the renewed flag; the end of a turn uses the flag up,
 * and a rage that finds it unset is removed. Apart from loading, state moves through the change
 * list: Renew queues an update and the flag itself changes when Update reads it back. A frenzy
 * follows the same path but costs exhaustion at its end.
 */
#include "features/BarbarianAbilities.h"
#include "play/AttackAbility.h"
#include "play/CreatureEffects.h"
#include "play/WeaponAttack.h"
#include "rules/CharacterClassManager.h"
#include "rules/PlayerCharacter.h"
#include "rules/Weapon.h"

namespace talemoot {

RageEffect::RageEffect()
    : RageEffect(false) {}

RageEffect::RageEffect(bool enteredAsFrenzy)
    : DismissableEffect("RageEffect", "")
    , frenzy{enteredAsFrenzy} {
    prefix.clear();
    name = frenzy ? "Frenzy" : "Rage";
    description =
        "While raging you have advantage on Strength checks and Strength saving throws, resist "
        "bludgeoning, piercing and slashing damage and deal extra damage with Strength melee weapon "
        "attacks, but you cannot cast spells. The rage ends early if you end a turn without having "
        "attacked a hostile creature or taken damage since your last turn.";
    totalDuration = duration;
    durationRemaining = duration;
    messageOnEnd = true;
    endActionTime = ActiveAbility::bonusAction;
}

// A key missing from the map leaves its field alone, so the update from Renew, which carries just
// the renewed flag, does not turn a frenzy into a plain rage.
void RageEffect::Update(const StringMap& map) {
    DismissableEffect::Update(map);
    if (auto read = map.GetBool("renewed")) {
        renewed = *read;
    }
    if (auto read = map.GetBool("frenzy")) {
        frenzy = *read;
    }
}

StringMap RageEffect::Save() const {
    StringMap map = DismissableEffect::Save();
    map.Set("renewed", renewed);
    map.Set("frenzy", frenzy);
    return map;
}

void RageEffect::OnEffectEnd(std::vector<ChangeData>& changes) {
    DismissableEffect::OnEffectEnd(changes);
    if (auto* bearer = dynamic_cast<Character*>(entity); bearer && frenzy) {
        bearer->IncreaseExhaustion(changes);
    }
}

std::string RageEffect::EndMessage() const {
    return frenzy ? "is no longer in a frenzy, and suffers one level of exhaustion." : "is no longer raging.";
}

void RageEffect::OnAction(const ActiveAbility& ability, std::vector<ChangeData>& changes) {
    const auto* attack = dynamic_cast<const AttackAbility*>(&ability);
    const auto* bearer = dynamic_cast<const Character*>(entity);
    const auto* attacked = attack ? dynamic_cast<const Character*>(attack->target) : nullptr;
    // The sides are compared with each other, so this works for a bearer on either side; an attack
    // on an ally or on something that is no character does not renew.
    if (bearer && attacked && attacked->friendly != bearer->friendly) {
        Renew(changes, true);
    }
}

void RageEffect::OnDamageReceived(Entity*, const Damage&, std::vector<ChangeData>& changes) {
    Renew(changes, true);
}

void RageEffect::OnConditionsChanged(std::vector<ChangeData>& changes) {
    const auto* bearer = dynamic_cast<const Character*>(entity);
    if (bearer && bearer->Has({Condition::unconscious})) {
        RemoveChanges(changes, false);
    }
}

void RageEffect::OnTurnEnd(std::vector<ChangeData>& changes) {
    CheckRenew(changes);
}

// One turn passing counts as a turn's end; a longer jump ends the rage outright, and zero turns
// leave the flag alone.
void RageEffect::OnTimePassed(int32_t turns, std::vector<ChangeData>& changes) {
    DismissableEffect::OnTimePassed(turns, changes);
    // The base class may already have ended the effect, and it must not be removed a second time.
    if (Removed()) {
        return;
    }
    if (turns == 1) {
        CheckRenew(changes);
    } else if (turns > 1) {
        RemoveChanges(changes, false);
    }
}

std::vector<std::shared_ptr<Ability>> RageEffect::AdditionalAbilities() const {
    std::vector<std::shared_ptr<Ability>> abilities = DismissableEffect::AdditionalAbilities();
    if (auto* pc = dynamic_cast<PlayerCharacter*>(entity)) {
        for (Weapon* weapon : pc->CurrentWeapons()) {
            if (weapon->Melee()) {
                abilities.push_back(std::make_shared<FrenzyAttack>(*pc, *weapon));
            }
        }
    }
    return abilities;
}

int32_t RageEffect::BonusDamage() const {
    const auto* bearer = dynamic_cast<const Character*>(entity);
    // A bearer without barbarian levels counts as level 0 and still gets the lowest bonus, 2.
    return bearer ? BonusDamageOf(*bearer) : BonusDamageAt(0);
}

int32_t RageEffect::BonusDamageOf(const Character& raging) {
    const auto* pc = dynamic_cast<const PlayerCharacter*>(&raging);
    const ClassLevel* barbarian = pc ? pc->GetClass(*CharacterClassManager::barbarian()) : nullptr;
    return BonusDamageAt(barbarian ? barbarian->Level() : 0);
}

// Level 8 gives 2, levels 9 to 15 give 3, and 16 or more gives 4.
int32_t RageEffect::BonusDamageAt(int32_t barbarianLevel) {
    if (barbarianLevel >= 16) {
        return 4;
    }
    return barbarianLevel >= 9 ? 3 : 2;
}

void RageEffect::CheckRenew(std::vector<ChangeData>& changes) {
    const auto* bearer = dynamic_cast<const Character*>(entity);
    // With the persistent ability the rage goes on even when nothing renewed it.
    if (renewed || (bearer && bearer->HasAbility(BarbarianAbilities::persistantRage))) {
        // Passing false clears the flag, so the next turn has to earn its own renewal.
        Renew(changes, false);
    } else {
        RemoveChanges(changes, false);
    }
}

void RageEffect::Renew(std::vector<ChangeData>& changes, bool yes) const {
    if (removed || !entity) {
        return; // an ending rage is past renewing
    }
    StringMap update;
    update.Set("renewed", yes);
    changes.push_back(UpdateChange(std::move(update)));
}

} // namespace talemoot
