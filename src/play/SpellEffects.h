#pragma once

#include "play/Ability.h"
#include "play/CreatureEffects.h"
#include "rules/SavingThrow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Character;
class Entity;

// Concentration on a spell. The spell's effects on its targets are its children and the areas it
// places its temporary entities, so they end with it; the bearer keeps one concentration at a
// time, and damage or an incapacitating condition can break it.
class Concentrating : public NamedEffect {
public:
    static constexpr std::string_view namePrefix = "Concentrating on - ";

    Concentrating()
        : NamedEffect("Concentrating", "") {}
    // On the spell of that name.
    Concentrating(std::string_view on, int32_t duration);

    // Ends the bearer's other concentrations first.
    void OnEffectStart(std::vector<ChangeData>& changes) override;
    // A Constitution save against half the damage, at least 10; a failure ends it.
    void OnDamageReceived(Entity* attacker, const Damage& damage, std::vector<ChangeData>& changes) override;
    void OnConditionsChanged(std::vector<ChangeData>& changes) override;
    // Always tells that the concentration is over, however it ends; no parent to check.
    void OnEffectEnd(std::vector<ChangeData>& changes) override;
    // A free action that ends it, also outside the bearer's turn.
    std::vector<std::shared_ptr<Ability>> AdditionalAbilities() const override;

    // The concentration save that failed, kept for the end message; on this device only.
    std::optional<SavingThrow> save;

protected:
    explicit Concentrating(std::string className, std::string shownName = {})
        : NamedEffect(std::move(className), std::move(shownName)) {}
};
TALEMOOT_REGISTER_EFFECT(Concentrating);

// Its bearer may dash as a bonus action while it lasts.
class ExpeditiousRetreatEffect final : public Concentrating {
public:
    ExpeditiousRetreatEffect();

    // The dash, then the end.
    std::vector<std::shared_ptr<Ability>> AdditionalAbilities() const override;
};
TALEMOOT_REGISTER_EFFECT(ExpeditiousRetreatEffect);

class ExpeditiousRetreatAbility final : public ActiveAbility {
public:
    using ActiveAbility::ActiveAbility;

    std::string Name() const override { return "Expeditious Retreat"; }
    std::optional<std::string> ShortDescription() const override { return "Use bonus action to dash"; }
    int32_t ActionTime() const override { return bonusAction; }
    const TargetOptions& TargetingOptions() const override { return TargetOptions::Self(); }
    // Before the other active abilities.
    int32_t SortOrder() const override { return ActiveAbility::SortOrder() - 1; }
    // Dashes at once; it never asks for a target.
    void Plan() override;
    void TargetSelected(const TargetSelection* selection) override;
};

// The bearer's next attack against its target has advantage. The target is kept by id and is
// left out of the text once it is gone.
class TrueStrikeEffect final : public Concentrating {
public:
    TrueStrikeEffect()
        : Concentrating("TrueStrikeEffect", "True Strike") {}
    // For the bearer's next turn.
    static std::unique_ptr<TrueStrikeEffect> Get(const Entity& target);

    void Update(const StringMap& map) override;
    StringMap Save() const override;
    // The target while it exists, else null.
    Entity* Target() const;

    std::string targetId;
};
TALEMOOT_REGISTER_EFFECT(TrueStrikeEffect);

} // namespace talemoot
