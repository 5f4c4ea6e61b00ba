#pragma once

#include "spells/catalogue/DamageSpellSteps.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// A bubble of acid at one creature or two next to each other; each saves with Dexterity or takes
// it all.
class AcidSplash : public DamageSpellSteps {
public:
    AcidSplash(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    static const std::vector<engine::Color> colors;

    std::optional<std::string> ShortDescription() const override;
    void TargetSelected(const TargetSelection* selection) override;
};

} // namespace talemoot
