/*
 * Sets thunder damage and a Constitution save for the shared saved-damage spell, and adds its own
 * save rule and animation.
 */
#include "spells/catalogue/Shatter.h"

#include "rules/Character.h"
#include "spells/catalogue/DamageSpellSteps.h"

#include <utility>

namespace talemoot {

Shatter::Shatter(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : SavedDamageSpellAbility(castSpell, std::move(feature)) {
    damageType = DamageType::Thunder;
    damageDiceSize = 8;
    damageDiceAtLevelZero = 1;
    saveType = AbilityType::Constitution;
}

bool Shatter::AdditionalDisadvantage(const Character& target) const {
    // Matches the word anywhere in the keywords, in lower case as written.
    return target.keywords.find("inorganic") != std::string::npos;
}

void Shatter::Animations(const TargetSelection& targetSelection, std::vector<ChangeData>& changes) {
    SavedDamageSpellAbility::Animations(targetSelection, changes);
    // Without a chosen position there is nowhere to put the burst, so the base animations play
    // alone.
    if (targetSelection.position) {
        DamageSpellSteps::AddEffectAt(changes, "shatter", *targetSelection.position);
    }
}

} // namespace talemoot
