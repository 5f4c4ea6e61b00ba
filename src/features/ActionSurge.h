#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace talemoot {

// A free action that gives the spent action back, once between rests (twice from 17th level).
class ActionSurge final : public CustomActiveAbility {
public:
    using Data = FeatureRecord<ActionSurge, RestedFeatureData>;

    using CustomActiveAbility::CustomActiveAbility;

    // Only with the action spent, while uses are left.
    std::optional<std::string> ReasonCantUse() const override;
    // The action back and the use counted, without the framework's records of a use.
    void TargetSelected(const TargetSelection* selection) override;

    int32_t NumUsed() const;
    int32_t NumAvailable() const;
};

} // namespace talemoot
