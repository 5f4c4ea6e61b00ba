#pragma once

#include "play/Targeting.h"
#include "spells/SpellAbility.h"

#include <cstdint>
#include <memory>

namespace talemoot {

// A bank of fog 8 squares on a side for each level it is cast at.
class FogCloudSpellAbility : public SpellAbility {
public:
    static constexpr int32_t sidePerLevel = 8;

    using SpellAbility::SpellAbility;

    void TargetSelected(const TargetSelection* selection) override;
    // The catalogue's, with the area of the chosen level.
    const TargetOptions& TargetingOptions() const override;
    int32_t AreaSize() const { return sidePerLevel * castLevel; }

private:
    // Follows the cast level each time it is asked for.
    mutable TargetOptions options;
};

} // namespace talemoot
