#pragma once

#include "engine/Color.h"
#include "play/Targeting.h"
#include "spells/SpellAbility.h"

#include <memory>

namespace talemoot {

// The small spells that put one state on one creature, or on the caster.

// Armours an unarmoured creature; the caster may end it early.
class MageArmorSpellAbility final : public SpellAbility {
public:
    MageArmorSpellAbility(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    void TargetSelected(const TargetSelection* selection) override;
    bool Harmful() const override { return false; }
    // Only creatures wearing no armour.
    const TargetOptions& TargetingOptions() const override { return options; }
    static bool UnarmoredFilter(const Entity& entity, const Character* targeter);

private:
    TargetOptions options;
};

// The caster's next attack against the target has advantage.
class TrueStrike final : public SpellAbility {
public:
    using SpellAbility::SpellAbility;

    void TargetSelected(const TargetSelection* selection) override;
};

// Stabilises one dying player character.
class SpareTheDying final : public SpellAbility {
public:
    SpareTheDying(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    void TargetSelected(const TargetSelection* selection) override;
    bool Harmful() const override { return false; }
    // One player character at 0 hit points, neither dead nor stable.
    const TargetOptions& TargetingOptions() const override { return options; }
    static bool EntityFilter(const Entity& entity, const Character* targeter);

private:
    TargetOptions options;
};

// The caster may dash as a bonus action while it concentrates, and dashes once at the cast.
class ExpeditiousRetreat final : public SpellAbility {
public:
    static constexpr engine::Color color{1, 0.53f, 0, 0.5f};

    using SpellAbility::SpellAbility;

    void TargetSelected(const TargetSelection* selection) override;
    bool Harmful() const override { return false; }
    // The cast's record, with one more speed's worth of squares for this turn.
    ChangeData CharacterChange() const override;
};

} // namespace talemoot
