#pragma once

#include "spells/catalogue/DamageSpellSteps.h"

#include <memory>
#include <optional>
#include <string>

namespace talemoot {

// A cone of fire from the caster's hands: every creature in it saves with Dexterity for half.
class BurningHands : public DamageSpellSteps {
public:
    BurningHands(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::optional<std::string> ShortDescription() const override;
    void TargetSelected(const TargetSelection* selection) override;
};

} // namespace talemoot
