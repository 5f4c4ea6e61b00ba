/*
 * Sets up radiant damage with d8 dice and passes the cast to CreatureSavedCast with a Dexterity
 * save and a callback for the animation.
 */
#include "spells/catalogue/SacredFlame.h"

#include "rules/Character.h"

#include <utility>

namespace talemoot {

SacredFlame::SacredFlame(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : DamageSpellSteps(castSpell, std::move(feature)) {
    damageType = DamageType::Radiant;
    damageDiceSize = 8;
}

std::optional<std::string> SacredFlame::ShortDescription() const {
    return DamageString() + ", dex save none";
}

void SacredFlame::TargetSelected(const TargetSelection* selection) {
    CreatureSavedCast(selection, "No target selected.", AbilityType::Dexterity,
                      [](const Character& target, std::vector<ChangeData>& changes) {
                          // The flame appears at the target's centre and needs no heading, so the
                          // callback captures nothing.
                          AddEffectAt(changes, "sacredFlame", target.Center());
                      });
}

} // namespace talemoot
