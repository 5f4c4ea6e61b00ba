#pragma once

#include "rules/AbilityType.h"
#include "spells/DamagingSpellAbility.h"

#include <memory>
#include <vector>

namespace talemoot {

// A damage spell every chosen creature saves against for half.
class SavedDamageSpellAbility : public DamagingSpellAbility {
public:
    SavedDamageSpellAbility(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    void TargetSelected(const TargetSelection* selection) override;
    // The caster faces the chosen point and punches.
    virtual void Animations(const TargetSelection& targetSelection, std::vector<ChangeData>& changes);

    AbilityType saveType = AbilityType::Strength;
};

} // namespace talemoot
