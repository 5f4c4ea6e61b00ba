/*
 * Turns a wielded weapon into attacks: picks melee or ranged, the ability score, the attack and
 * damage modifiers and the critical range. Of builds the attacks, TargetSelected may then change
 * attackType, and the modifier and damage code reads that field, so a target should be selected
 * before either is asked for. A main-hand hit with a light weapon can leave a
 * LightWeaponAttackEffect, which in turn offers Of's attacks for the other weapon with light set.
 */
#include "play/WeaponAttack.h"

#include "features/BarbarianAbilities.h"
#include "features/FighterAbilities.h"
#include "play/FeatureUses.h"
#include "play/TurnManager.h"
#include "rules/PlayerCharacter.h"
#include "rules/Weapon.h"
#include "sync/ErrorLogger.h"
#include "util/EnumNames.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace talemoot {
namespace {

bool HasStyle(const Character& character, std::string_view style) {
    return FighterAbilities::HasFightingStyle(character, style);
}

// With one item in the hands a weapon may be wielded in both.
bool UsingTwoHands(const PlayerCharacter& pc) {
    // A lone versatile weapon gives true; a weapon beside a second item, or empty hands, gives
    // false.
    return pc.EquipmentInSlot(Equipment::Slot::hands).size() == 1;
}

} // namespace

// A weapon that is neither ranged nor melee yields an empty list. The attacks keep plain pointers
// to pc and weapon and own neither, so both must outlive them.
std::vector<std::shared_ptr<WeaponAttack>> WeaponAttack::Of(PlayerCharacter& pc, Weapon& weapon, bool light) {
    std::vector<std::shared_ptr<WeaponAttack>> attacks;
    for (const auto& [applies, type] :
         {std::pair{weapon.Ranged(), AttackType::Ranged}, std::pair{weapon.Melee(), AttackType::Melee}}) {
        if (applies) {
            auto attack = std::make_shared<WeaponAttack>();
            attack->character = &pc;
            attack->weapon = &weapon;
            attack->light = light;
            attack->attackType = type;
            attacks.push_back(std::move(attack));
        }
    }
    return attacks;
}

// The fields belong to the base class, so they are assigned in the body. light stays false, which
// keeps the ability modifier in the damage.
FrenzyAttack::FrenzyAttack(PlayerCharacter& pc, Weapon& melee) {
    character = &pc;
    weapon = &melee;
    attackType = AttackType::Melee;
}

std::string WeaponAttack::Name() const {
    return weapon ? weapon->Name() : std::string();
}

std::string WeaponAttack::TypeString() const {
    return EnumName(attackType) + (light ? " bonus" : "");
}

const TargetOptions& WeaponAttack::TargetingOptions() const {
    // A weapon without a range of its own (a sword) reaches the squares its reach allows, so that
    // an attack at hand is never at long range.
    const int32_t reach = weapon ? weapon->Range() : 1;
    // The result lives in a mutable member because a reference is returned: it lasts as long as
    // the attack, and the next call overwrites it. A weapon with range 4 and longRange 12 gives 4
    // and 12; with both at 0, each falls back to reach.
    options = TargetOptions{.shortRange = weapon && weapon->range > 0 ? weapon->range : reach,
                            .range = weapon && weapon->longRange > 0 ? weapon->longRange : reach,
                            .numTargets = 1};
    return options;
}

void WeaponAttack::TargetSelected(const TargetSelection* selection) {
    if (weapon && selection && !selection->entities.empty() && selection->entities.front()) {
        if (weapon->thrown) {
            // A distance of 1 makes the thrown weapon a melee attack, 2 or more a ranged one.
            attackType = character->Distance(*selection->entities.front()) < 2 ? AttackType::Melee
                                                                               : AttackType::Ranged;
        } else {
            attackType = weapon->longRange > 0 ? AttackType::Ranged : AttackType::Melee;
        }
    }
    // Runs last so that the base class already finds the attack type that fits this target.
    DamagingAttackAbility::TargetSelected(selection);
}

AbilityType WeaponAttack::AbilityModifier() const {
    // The higher score wins and a tie goes to Strength: Dexterity 16 against Strength 14 uses
    // Dexterity, 14 against 14 uses Strength.
    if (weapon->finesse) {
        return character->dexterity > character->strength ? AbilityType::Dexterity : AbilityType::Strength;
    }
    // A thrown weapon without finesse keeps Strength even when attackType is Ranged.
    if (attackType == AttackType::Melee || weapon->thrown) {
        return AbilityType::Strength;
    }
    return AbilityType::Dexterity;
}

int32_t WeaponAttack::AttackModifier() const {
    const AbilityType ability = AbilityModifier();
    const auto* pc = dynamic_cast<const PlayerCharacter*>(character);
    if (!pc) {
        // The fallback still returns a usable number, but without proficiency or fighting style.
        ErrorLogger::Log("weapon attack should not be used on monsters!");
        return character->Modifier(ability, false, false);
    }
    int32_t modifier = pc->Modifier(ability, pc->Proficient(weapon), false);
    // Depends on the current attackType, so a thrown weapon gains the bonus only at a distant
    // target: a modifier of 5 becomes 7.
    if (attackType == AttackType::Ranged && HasStyle(*pc, "Archery")) {
        modifier += 2;
    }
    return modifier;
}

int32_t WeaponAttack::CritOn() const {
    // Tested before the improved feature, since a character holding both must get 18 and not 19.
    if (character->HasAbility(FighterAbilities::superiorCritical)) {
        return 18;
    }
    return character->HasAbility(FighterAbilities::improvedCritical) ? 19 : 20;
}

// Starts from the weapon's dice and adds each bonus as a labelled modifier. It throws for a
// creature that is not a player character, where AttackModifier only logs.
Damage WeaponAttack::Damage(bool critical) {
    auto* pc = dynamic_cast<PlayerCharacter*>(character);
    if (!pc) {
        throw std::logic_error("weapon attack damage asked of a creature that is not a player character");
    }
    const bool twoHands = UsingTwoHands(*pc);
    talemoot::Damage damage = weapon->BaseDamage(critical, twoHands);
    // The reroll below works on the first damage entry, so there has to be one.
    if (damage.empty()) {
        throw std::logic_error("expected there to be damage to modify");
    }
    const AbilityType ability = AbilityModifier();
    // The off-hand attack deals its dice alone unless the fighting style restores the ability
    // modifier. Proficiency is passed as false because it counts towards hitting, not damage.
    if (!light || HasStyle(*pc, "Two-Weapon Fighting")) {
        damage.AdditionalModifier(pc->Modifier(ability, false, false), "Ability Modifier");
    }
    // A versatile weapon qualifies only while it is really held in both hands.
    if (HasStyle(*pc, "Great Weapon Fighting") && (weapon->twoHanded || weapon->versatile) && twoHands) {
        damage.front()->RerollDiceLessThanOrEqualTo(2, "Great Weapon Fighting");
    }
    const bool melee = attackType == AttackType::Melee;
    if (pc->CurrentWeapons().size() == 1 && melee && !weapon->twoHanded && HasStyle(*pc, "Dueling")) {
        damage.AdditionalModifier(2, "Fighting Style: Dueling");
    }
    // The ability chosen above matters here: a finesse weapon swung with Dexterity gets no rage
    // bonus.
    if (pc->HasEffect<RageEffect>() && !pc->WearingHeavyArmor() && melee &&
        ability == AbilityType::Strength) {
        if (const auto bonus = FeatureUses::NumberOf(BarbarianAbilities::rage, *pc, nullptr)) {
            damage.AdditionalModifier(*bonus, "Rage");
        }
    }
    return damage;
}

void WeaponAttack::AdditionalDamageEffect(AttackDamageResult& /*result*/, std::vector<ChangeData>& changes) {
    auto* pc = dynamic_cast<PlayerCharacter*>(character);
    // The light test keeps an off-hand attack from granting another, and the effect test stops a
    // second grant while the first is still borne.
    if (light || !weapon->light || !pc || pc->HasEffect<LightWeaponAttackEffect>() ||
        !TurnManager::InInitiative()) {
        return;
    }
    const std::vector<Weapon*> wielded = pc->CurrentWeapons();
    // Compares pointers, not names, so two daggers of the same kind count as two weapons.
    const auto other =
        std::ranges::find_if(wielded, [this](const Weapon* each) { return each != weapon && each->light; });
    if (other == wielded.end()) {
        return;
    }
    // The local effect is only a template for the records; what lasts is what AddChanges puts into
    // changes.
    LightWeaponAttackEffect offHand;
    offHand.weaponId = (*other)->id;
    offHand.AddChanges(*pc, changes);
}

std::string WeaponAttack::DamageString() const {
    return weapon->DamageString(character->Modifier(AbilityModifier(), false, false));
}

LightWeaponAttackEffect::LightWeaponAttackEffect()
    : NamedEffect("LightWeaponAttackEffect", "Light Weapon Attack") {
    totalDuration = 1;
    durationRemaining = 0;
}

void LightWeaponAttackEffect::Update(const StringMap& map) {
    NamedEffect::Update(map);
    if (auto kept = map.Get("weapon_id")) {
        weaponId = std::move(*kept);
    }
}

StringMap LightWeaponAttackEffect::Save() const {
    StringMap map = NamedEffect::Save();
    // The id is written only while it still leads to a weapon, so a stale one drops out of the
    // saved record.
    if (OtherWeapon()) {
        map.Set("weapon_id", weaponId);
    }
    return map;
}

Weapon* LightWeaponAttackEffect::OtherWeapon() const {
    // Looked up by id on each call instead of keeping a pointer, which could dangle once the
    // weapon is gone.
    return dynamic_cast<Weapon*>(Registered(weaponId));
}

std::vector<std::shared_ptr<Ability>> LightWeaponAttackEffect::AdditionalAbilities() const {
    auto* pc = dynamic_cast<PlayerCharacter*>(entity);
    Weapon* other = OtherWeapon();
    // Checked whenever abilities are listed, so unequipping the weapon or leaving initiative
    // withdraws the attack at once, even if the effect remains.
    if (!pc || !other || std::ranges::find(pc->equipment, other) == pc->equipment.end() ||
        !TurnManager::InInitiative()) {
        return {};
    }
    const auto attacks = WeaponAttack::Of(*pc, *other, true);
    return {attacks.begin(), attacks.end()};
}

} // namespace talemoot
