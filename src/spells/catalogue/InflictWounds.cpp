/*
 * Sets up a necrotic spell attack with ten-sided dice, made as a melee attack, and adds its visual
 * at the target's centre after the inherited animations.
 */
#include "spells/catalogue/InflictWounds.h"

#include "rules/Character.h"
#include "spells/catalogue/DamageSpellSteps.h"

#include <utility>

namespace talemoot {

InflictWounds::InflictWounds(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : SpellAttackAbility(castSpell, std::move(feature)) {
    damageType = DamageType::Necrotic;
    damageDiceSize = 10;
    damageDiceAtLevelZero = 2;
}

std::shared_ptr<SpellAttack> InflictWounds::GetSpellAttack() {
    return std::make_shared<InflictWoundsAttack>(*this);
}

InflictWounds::InflictWoundsAttack::InflictWoundsAttack(InflictWounds& spellAbility)
    : SpellAttack(spellAbility) {
    // Set in the body, after the SpellAttack part is built, so it replaces whatever type the base
    // chose.
    attackType = AttackType::Melee;
}

std::vector<ChangeData> InflictWounds::InflictWoundsAttack::AttackAnimations(Entity& attacked) {
    std::vector<ChangeData> changes = SpellAttack::AttackAnimations(attacked);
    DamageSpellSteps::AddEffectAt(changes, "inflictWounds", attacked.Center());
    return changes;
}

} // namespace talemoot
