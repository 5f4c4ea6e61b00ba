#pragma once

#include "play/AttackAbility.h"
#include "play/CreatureEffects.h"
#include "rules/AbilityType.h"
#include "rules/AttackType.h"

#include <memory>
#include <string>
#include <vector>

namespace talemoot {

class PlayerCharacter;
class Weapon;

// A player character's attack with a wielded weapon, at range or at hand; a thrown weapon has
// one of each. The off-hand attack of two-weapon fighting (light) is a bonus action.
class WeaponAttack : public DamagingAttackAbility {
public:
    WeaponAttack()
        : DamagingAttackAbility(nullptr) {}
    // The character's attacks with the weapon: one at range for a ranged weapon, one at hand for a
    // melee one, both for a thrown one.
    static std::vector<std::shared_ptr<WeaponAttack>> Of(PlayerCharacter& pc, Weapon& weapon, bool light);

    std::string Name() const override;
    // "Melee" or "Ranged", then " bonus" for the off-hand attack.
    std::string TypeString() const override;
    int32_t SortOrder() const override { return 2; }
    int32_t ActionTime() const override { return light ? bonusAction : action; }
    // One target; a melee weapon reaches its reach.
    const TargetOptions& TargetingOptions() const override;
    // A thrown weapon attacks in melee at a target next to the attacker and at range otherwise.
    void TargetSelected(const TargetSelection* selection) override;
    int32_t AttackModifier() const override;
    // 18 with Superior Critical, 19 with Improved Critical.
    int32_t CritOn() const override;
    AttackType Type() const override { return attackType; }
    talemoot::Damage Damage(bool critical) override;
    // After a main-hand attack with a light weapon in initiative: the off-hand attack with the
    // other light weapon wielded.
    void AdditionalDamageEffect(AttackDamageResult& result, std::vector<ChangeData>& changes) override;
    // The weapon's dice and the ability modifier, also for the off-hand attack.
    std::string DamageString() const override;

    // The ability used for attack and damage.
    AbilityType AbilityModifier() const;

    Weapon* weapon = nullptr;
    bool light = false;
    AttackType attackType = AttackType::Melee;

private:
    mutable TargetOptions options;
};

// A raging player character's melee attack with one of its weapons as a bonus action.
class FrenzyAttack final : public WeaponAttack {
public:
    FrenzyAttack(PlayerCharacter& pc, Weapon& melee);

    std::string TypeString() const override { return "Frenzy"; }
    int32_t ActionTime() const override { return bonusAction; }
};

// The turn's off-hand attack with the other light weapon, kept under "weapon_id"; it ends with
// its bearer's turn.
class LightWeaponAttackEffect final : public NamedEffect {
public:
    LightWeaponAttackEffect();

    void Update(const StringMap& map) override;
    StringMap Save() const override;
    // While the bearer is a player character in initiative that still has the weapon equipped.
    std::vector<std::shared_ptr<Ability>> AdditionalAbilities() const override;
    // The other weapon while it exists, else null.
    Weapon* OtherWeapon() const;

    std::string weaponId;
};
TALEMOOT_REGISTER_EFFECT(LightWeaponAttackEffect);

} // namespace talemoot
