/*
 * Sets up a spell attack with ten-sided damage dice and adds a flying bolt to its animations,
 * leaving the rest of the attack to the base classes.
 */
#include "spells/catalogue/FireBolt.h"

#include "board/AnimationManager.h"
#include "rules/Character.h"

#include <utility>

namespace talemoot {

FireBolt::FireBolt(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : SpellAttackAbility(castSpell, std::move(feature)) {
    damageDiceSize = 10;
}

std::shared_ptr<SpellAttack> FireBolt::GetSpellAttack() {
    return std::make_shared<FireBoltAttack>(*this);
}

std::vector<ChangeData> FireBolt::FireBoltAttack::AttackAnimations(Entity& attacked) {
    std::vector<ChangeData> changes = SpellAttack::AttackAnimations(attacked);
    // Appended after the inherited changes, so the gesture stays ahead of the bolt in the list.
    changes.push_back(AnimationManager::FireballChange(character->Center(), attacked.Center(), 0.3f, 10,
                                                       std::nullopt, true, 0.5f, false, 0, true));
    return changes;
}

} // namespace talemoot
