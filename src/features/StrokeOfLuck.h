#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// Once between rests, a miss becomes a hit or a failed check counts as a 20, at any time.
class StrokeOfLuck final : public CustomActiveAbility {
public:
    using Data = FeatureRecord<StrokeOfLuck, RestedFeatureData>;

    using CustomActiveAbility::CustomActiveAbility;

    // Neither the turn nor the action matters, only the map and the mark.
    std::optional<std::string> ReasonCantUse() const override;
    // Tells the player what the use means; closing the message uses it.
    void Plan() override;
    // There is no aim: a programming error.
    void TargetSelected(const TargetSelection* selection) override;

    bool Available() const;
    // The mark of the use, as a "modify" record.
    void Use(std::vector<ChangeData>& changes) const;

private:
    void UseForCheck();
};

} // namespace talemoot
