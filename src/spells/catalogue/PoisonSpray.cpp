/*
 * Sets up poison damage with d12 dice and passes the cast to CreatureSavedCast with a Constitution
 * save, the message for a missing target and a callback for the animation.
 */
#include "spells/catalogue/PoisonSpray.h"

#include "rules/Character.h"

#include <utility>

namespace talemoot {

PoisonSpray::PoisonSpray(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : DamageSpellSteps(castSpell, std::move(feature)) {
    damageType = DamageType::Poison;
    damageDiceSize = 12;
}

std::optional<std::string> PoisonSpray::ShortDescription() const {
    return DamageString() + ", con save none";
}

void PoisonSpray::TargetSelected(const TargetSelection* selection) {
    CreatureSavedCast(selection, "No target selected!", AbilityType::Constitution,
                      [this](const Character& target, std::vector<ChangeData>& changes) {
                          // The spray starts at the caster's centre and is turned toward the
                          // target.
                          AddEffectAt(changes, "poisonSpray", character->Center(),
                                      HeadingTo(target.Center()));
                      });
}

} // namespace talemoot
