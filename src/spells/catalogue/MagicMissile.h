#pragma once

#include "spells/catalogue/DamageSpellSteps.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// Darts of force that never miss, shared out among the chosen targets in turn.
class MagicMissile : public DamageSpellSteps {
public:
    static const std::vector<engine::Color> colors;

    MagicMissile(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::optional<std::string> ShortDescription() const override;
    void TargetSelected(const TargetSelection* selection) override;
    // The catalogue's, with a target for each dart.
    const TargetOptions& TargetingOptions() const override;
    // Two more than the cast level.
    int32_t NumDarts() const { return castLevel + 2; }

private:
    // Rebuilt from the catalogue's on each call, since the cast level may have changed.
    mutable TargetOptions options;
};

} // namespace talemoot
