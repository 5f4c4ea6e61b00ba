#pragma once

#include "spells/catalogue/DamageSpellSteps.h"

#include <memory>
#include <optional>
#include <string>

namespace talemoot {

// A puff of poison at one creature, which saves with Constitution or takes it all.
class PoisonSpray : public DamageSpellSteps {
public:
    PoisonSpray(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::optional<std::string> ShortDescription() const override;
    void TargetSelected(const TargetSelection* selection) override;
};

} // namespace talemoot
