#pragma once

#include "play/AttackAbility.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// A ranged attack that deals no damage: a hit restrains the target in webbing left on its
// square. Used in initiative it must recharge.
class WebAbility final : public AttackAbility {
public:
    WebAbility(Character* owner, std::string text)
        : AttackAbility(owner)
        , description{std::move(text)} {}

    std::string Name() const override { return "Web"; }
    std::optional<std::string> ShortDescription() const override;
    std::optional<std::string> LongDescription() const override { return description; }
    int32_t ActionTime() const override { return action; }
    const TargetOptions& TargetingOptions() const override;
    std::optional<std::string> ReasonCantUse() const override;
    int32_t AttackModifier() const override;
    AttackType Type() const override { return AttackType::Ranged; }
    // The swing, then the strands flying to the target.
    std::vector<ChangeData> AttackAnimations(Entity& attacked) override;
    void HandleAttackResult(AttackResult& result, std::vector<ChangeData>& changes) override;

    // Of the webbing that holds the target.
    int32_t SaveDc() const { return AttackModifier() + 7; }

    std::string description;
};

} // namespace talemoot
