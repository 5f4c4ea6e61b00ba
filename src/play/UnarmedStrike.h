#pragma once

#include "play/AttackAbility.h"

#include <string>

namespace talemoot {

// The blow every creature can strike without a weapon: 1 + its Strength modifier, bludgeoning,
// the same on a critical hit.
class UnarmedStrike final : public DamagingAttackAbility {
public:
    explicit UnarmedStrike(Character* owner)
        : DamagingAttackAbility(owner) {}

    std::string Name() const override { return "Unarmed Strike"; }
    std::string TypeString() const override { return "Melee"; }
    int32_t SortOrder() const override { return 4; }
    int32_t ActionTime() const override { return action; }
    const TargetOptions& TargetingOptions() const override { return TargetOptions::Melee(); }
    int32_t AttackModifier() const override;
    AttackType Type() const override { return AttackType::Melee; }
    talemoot::Damage Damage(bool critical) override;
    std::string DamageString() const override;

private:
    int32_t Amount() const;
};

} // namespace talemoot
