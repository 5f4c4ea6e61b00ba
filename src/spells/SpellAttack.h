#pragma once

#include "play/AttackAbility.h"
#include "rules/AttackType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace talemoot {

class DamagingSpellAbility;
class Spellcasting;

// The attack roll a spell attack makes: never listed, made for one cast.
class SpellAttack : public DamagingAttackAbility {
public:
    // Copies the spell ability's name, feature and caster; the ability outlives the attack.
    explicit SpellAttack(DamagingSpellAbility& spellAbility);

    std::string Name() const override { return name; }
    // The spell ability already spent the action.
    int32_t ActionTime() const override { return free; }
    const TargetOptions& TargetingOptions() const override;
    // The caster's spellcasting ability modifier with its proficiency bonus.
    int32_t AttackModifier() const override;
    AttackType Type() const override { return attackType; }
    // The spell's maximum when overchannelled, else its roll.
    talemoot::Damage Damage(bool critical) override;
    std::string DamageString() const override;

    std::shared_ptr<Spellcasting> spellcasting;
    DamagingSpellAbility* damagingSpellAbility;
    std::string name;
    AttackType attackType = AttackType::Ranged;
};

} // namespace talemoot
