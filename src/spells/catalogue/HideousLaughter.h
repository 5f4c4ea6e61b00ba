#pragma once

#include "spells/SpellAbility.h"

namespace talemoot {

// One creature falls into fits of laughter unless it saves; a mind too simple is unaffected.
class HideousLaughter final : public SpellAbility {
public:
    // An Intelligence score of this or less shrugs it off without a save.
    static constexpr int32_t unaffectedIntelligence = 4;

    using SpellAbility::SpellAbility;

    void TargetSelected(const TargetSelection* selection) override;
};

} // namespace talemoot
