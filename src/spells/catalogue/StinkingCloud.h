#pragma once

#include "spells/SpellAbility.h"

#include <memory>

namespace talemoot {

// A cloud of foul gas whose lower-left corner is 4 squares below and left of the chosen square.
class StinkingCloud : public SpellAbility {
public:
    static constexpr engine::Vector2Int offset{4, 4};

    using SpellAbility::SpellAbility;

    void TargetSelected(const TargetSelection* selection) override;
};

} // namespace talemoot
