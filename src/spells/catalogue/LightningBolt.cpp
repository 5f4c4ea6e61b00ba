/*
 * Sets up lightning damage with five dice at level zero, and leaves the aim, the Dexterity save
 * and the named animation to AimedSavedCast.
 */
#include "spells/catalogue/LightningBolt.h"

#include <utility>

namespace talemoot {

LightningBolt::LightningBolt(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : DamageSpellSteps(castSpell, std::move(feature)) {
    damageType = DamageType::Lightning;
    damageDiceAtLevelZero = 5;
}

std::optional<std::string> LightningBolt::ShortDescription() const {
    return "100x5f line " + DamageString() + ", dex save half";
}

void LightningBolt::TargetSelected(const TargetSelection* selection) {
    AimedSavedCast(selection, "lightningBolt", AbilityType::Dexterity);
}

} // namespace talemoot
