#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"

#include <memory>
#include <optional>
#include <string>

namespace talemoot {

// A bonus action that heals 1d10 + the fighter level, once between rests.
class SecondWind final : public CustomActiveAbility {
public:
    using Data = FeatureRecord<SecondWind, RestedFeatureData>;

    using CustomActiveAbility::CustomActiveAbility;

    // "Already used" until a rest.
    std::optional<std::string> ReasonCantUse() const override;
    // Asks first at full hit points.
    void Plan() override;
    void TargetSelected(const TargetSelection* selection) override;
    // The action's flags and the counter's mark.
    ChangeData CharacterChange() const override;

    bool Used() const;
};

} // namespace talemoot
