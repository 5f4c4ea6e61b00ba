/*
 * Makes a radiant spell attack that draws a coloured bolt and, on a hit, leaves two linked
 * effects: a mark on the target and a marker on the caster that explains it. Both are added to the
 * change list the attack passes in, so nothing is sent from here.
 */
#include "spells/catalogue/GuidingBolt.h"

#include "play/AttackDamageResult.h"
#include "play/CreatureEffects.h"
#include "rules/Character.h"
#include "spells/catalogue/DamageSpellSteps.h"

#include <utility>

namespace talemoot {

const std::vector<engine::Color> GuidingBolt::GuidingBoltAttack::colors{{1, 0.83f, 0.96f, 1},
                                                                        {1, 0.97f, 0.83f, 1}};

GuidingBolt::GuidingBolt(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : SpellAttackAbility(castSpell, std::move(feature)) {
    damageType = DamageType::Radiant;
    damageDiceAtLevelZero = 3;
}

std::optional<std::string> GuidingBolt::ShortDescription() const {
    // An absent base description becomes empty text, so the note about advantage is shown either
    // way.
    return SpellAttackAbility::ShortDescription().value_or("") + " + nxt atk adv";
}

std::shared_ptr<SpellAttack> GuidingBolt::GetSpellAttack() {
    return std::make_shared<GuidingBoltAttack>(*this);
}

std::vector<ChangeData> GuidingBolt::GuidingBoltAttack::AttackAnimations(Entity& attacked) {
    std::vector<ChangeData> changes = SpellAttack::AttackAnimations(attacked);
    DamageSpellSteps::AddBolt(changes, character->Center(), attacked.Center(), colors);
    return changes;
}

void GuidingBolt::GuidingBoltAttack::AdditionalDamageEffect(AttackDamageResult& result,
                                                            std::vector<ChangeData>& changes) {
    // A miss leaves neither the mark nor the caster's marker.
    if (result.Miss()) {
        return;
    }
    // The child first: it has its id once added, and the caster's marker lists it.
    GuidingBoltEffect mark;
    mark.AddChanges(*result.target, changes);
    Effect cast;
    cast.name = "Cast - Guiding Bolt";
    cast.description = "Until the end of your next turn, the next attack against " + result.target->Name() +
                       " has advantage.";
    cast.totalDuration = 1;
    cast.durationRemaining = 1;
    cast.childEffectsIds = std::vector<std::string>{mark.id};
    // The caster's marker lists the mark as its only child, so it goes when the mark does and does
    // not promise advantage that has already been used up.
    cast.deleteWhenChildrenGone = true;
    cast.AddChanges(*character, changes);
}

} // namespace talemoot
