/*
 * Delegates the whole cast to AimedSavedCast with its own effect and a Dexterity save; the
 * constructor sets two damage dice at level zero.
 */
#include "spells/catalogue/BurningHands.h"

#include <utility>

namespace talemoot {

BurningHands::BurningHands(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : DamageSpellSteps(castSpell, std::move(feature)) {
    damageDiceAtLevelZero = 2;
}

std::optional<std::string> BurningHands::ShortDescription() const {
    return "15ft cone " + DamageString() + ", dex save half";
}

void BurningHands::TargetSelected(const TargetSelection* selection) {
    AimedSavedCast(selection, "burningHands", AbilityType::Dexterity);
}

} // namespace talemoot
