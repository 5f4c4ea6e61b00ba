#pragma once

#include "spells/catalogue/DamageSpellSteps.h"

#include <memory>
#include <optional>
#include <string>

namespace talemoot {

// An insult at one creature that hears the caster: a Wisdom save or the damage and disadvantage on
// its next attack.
class ViciousMockery : public DamageSpellSteps {
public:
    ViciousMockery(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    std::optional<std::string> ShortDescription() const override;
    void TargetSelected(const TargetSelection* selection) override;
    void AdditionalOnFailEffect(Character& target, std::vector<ChangeData>& changes) const override;
};

} // namespace talemoot
