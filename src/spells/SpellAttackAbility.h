#pragma once

#include "spells/DamagingSpellAbility.h"

#include <memory>
#include <optional>
#include <string>

namespace talemoot {

class SpellAttack;

// A damage spell that rolls a spell attack against its one target.
class SpellAttackAbility : public DamagingSpellAbility {
public:
    // "Hit +5 Dmg 2d10 Fire"
    std::optional<std::string> ShortDescription() const override;
    // Spends the slot and action, then rolls the attack; without a target nothing is sent.
    void TargetSelected(const TargetSelection* selection) override;
    // A spell with its own animation or after-hit effect returns an attack of its own.
    virtual std::shared_ptr<SpellAttack> GetSpellAttack();

protected:
    using DamagingSpellAbility::DamagingSpellAbility;
};

} // namespace talemoot
