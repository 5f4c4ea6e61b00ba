#pragma once

#include "spells/catalogue/DamageSpellSteps.h"

#include <memory>
#include <optional>
#include <string>

namespace talemoot {

// A line of lightning from the caster: every creature on it saves with Dexterity for half.
class LightningBolt : public DamageSpellSteps {
public:
    LightningBolt(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::optional<std::string> ShortDescription() const override;
    void TargetSelected(const TargetSelection* selection) override;
};

} // namespace talemoot
