#pragma once

#include "rules/AbilityType.h"
#include "spells/SpellAbility.h"

#include <memory>
#include <string>

namespace talemoot {

class Effect;

// A spell that puts an effect on each target, after a saving throw when it allows one, and ties
// the effects that took hold to the caster's concentration.
class EffectSpellAbility : public SpellAbility {
public:
    using SpellAbility::SpellAbility;

    // Without targets it says so and sends nothing.
    void TargetSelected(const TargetSelection* selection) override;
    // A new effect for one target; the cast sets its duration.
    virtual std::unique_ptr<Effect> GetEffect() const = 0;

    // Appended to the cast report after a blank.
    std::string text;
    // Empty plays nothing.
    std::string animationName = "bubbleShrink";
    bool saved = false;
    AbilityType saveType = AbilityType::Strength;
    // On each target, or once at the chosen point.
    bool individualAnimations = true;
};

} // namespace talemoot
