#pragma once

#include "spells/catalogue/DamageSpellSteps.h"

#include <memory>
#include <optional>
#include <string>

namespace talemoot {

// Radiance falling on one creature, which saves with Dexterity or takes it all.
class SacredFlame : public DamageSpellSteps {
public:
    SacredFlame(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::optional<std::string> ShortDescription() const override;
    void TargetSelected(const TargetSelection* selection) override;
};

} // namespace talemoot
