#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"
#include "play/AbilityData.h"

#include <memory>
#include <optional>
#include <string>

namespace talemoot {

// Attacking recklessly until the barbarian's next turn starts, at no cost.
class RecklessAttack final : public CustomActiveAbility {
public:
    class Data final : public FeatureRecord<RecklessAttack, ActiveAbilityData> {
    public:
        explicit Data(std::string rulesText)
            : FeatureRecord("Reckless Attack", std::move(rulesText), ActiveAbility::free,
                            TargetOptions::Self(), false) {}
    };

    using CustomActiveAbility::CustomActiveAbility;

    int32_t SortOrder() const override { return 11; }
    // The framework's reason, then a used action or an attack already reckless.
    std::optional<std::string> ReasonCantUse() const override;
    void TargetSelected(const TargetSelection* selection) override;
};

} // namespace talemoot
