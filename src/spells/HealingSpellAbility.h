#pragma once

#include "spells/SpellAbility.h"

#include <cstdint>
#include <vector>

namespace talemoot {

// A spell that heals every target by one shared roll; the Life domain's features add to it.
class HealingSpellAbility : public SpellAbility {
public:
    using SpellAbility::SpellAbility;

    bool Harmful() const override { return false; }
    // Without targets it says so and sends nothing.
    void TargetSelected(const TargetSelection* selection) override;
    virtual int32_t NumDice() const;
    // What the spell does to each healed target besides healing.
    virtual void AdditionalEffects(Entity& /*target*/, std::vector<ChangeData>& /*changes*/) {}

    // Added to every healing roll.
    int32_t HealingModifier() const;

    int32_t diceSize = 8;
    int32_t dicePerLevel = 1;
    int32_t diceAtLevelZero = 0;
};

} // namespace talemoot
