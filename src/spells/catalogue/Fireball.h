#pragma once

#include "spells/catalogue/DamageSpellSteps.h"

#include <memory>
#include <optional>
#include <string>

namespace talemoot {

// A burst of flame at a chosen square.
class Fireball : public DamageSpellSteps {
public:
    Fireball(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::optional<std::string> ShortDescription() const override;
    // A bead flies from beside the caster to the chosen square and bursts; every creature in the
    // area saves with Dexterity for half.
    void TargetSelected(const TargetSelection* selection) override;
};

} // namespace talemoot
