#pragma once

#include "spells/SavedDamageSpellAbility.h"

#include <memory>

namespace talemoot {

// A ringing burst at a chosen point: every creature in it saves with Constitution for half, an
// inorganic one with disadvantage.
class Shatter : public SavedDamageSpellAbility {
public:
    Shatter(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    bool AdditionalDisadvantage(const Character& target) const override;
    void Animations(const TargetSelection& targetSelection, std::vector<ChangeData>& changes) override;
};

} // namespace talemoot
