#pragma once

#include "play/Ability.h"
#include "rules/AttackType.h"

namespace talemoot {

class Weapon;

// The attack of a wielded weapon, at range or at hand; a thrown weapon has one of each.
class WeaponAttack : public ActiveAbility {
public:
    WeaponAttack()
        : ActiveAbility(nullptr) {}

    std::string Name() const override;
    int32_t ActionTime() const override { return action; }
    const TargetOptions& TargetingOptions() const override { return TargetOptions::Melee(); }
    // Attacks are not resolved on this device yet: reported, nothing sent.
    void TargetSelected(const TargetSelection* selection) override;

    Weapon* weapon = nullptr;
    AttackType attackType = AttackType::Melee;
};

} // namespace talemoot
