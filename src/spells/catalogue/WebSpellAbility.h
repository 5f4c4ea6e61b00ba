#pragma once

#include "spells/SpellAbility.h"

#include <memory>

namespace talemoot {

// Webs over a 4 by 4 area, one on each square of open floor, held by the caster's concentration.
class WebSpellAbility : public SpellAbility {
public:
    static constexpr engine::Vector2Int areaSize{4, 4};

    using SpellAbility::SpellAbility;

    void TargetSelected(const TargetSelection* selection) override;
};

} // namespace talemoot
