/*
 * Builds a spell attack with d4 acid damage and adds a second stage to it. The ability creates an
 * AcidArrowAttack, which draws the bolt and, once the result is known, chooses between the splash
 * of a miss and the lingering acid of a hit.
 */
#include "spells/catalogue/AcidArrow.h"

#include "play/AttackDamageResult.h"
#include "play/SpellEffects.h"
#include "rules/Character.h"
#include "spells/catalogue/DamageSpellSteps.h"
#include "util/NumberText.h"

#include <utility>

namespace talemoot {

const std::vector<engine::Color> AcidArrow::AcidArrowAttack::colors{{0.35f, 0.5f, 0, 1}, {0, 1, 0.5f, 1}};

AcidArrow::AcidArrow(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : SpellAttackAbility(castSpell, std::move(feature)) {
    damageType = DamageType::Acid;
    damageDiceSize = 4;
    damageDiceAtLevelZero = 2;
}

// At cast level 2 the base description gains " +2d4 end next turn".
std::optional<std::string> AcidArrow::ShortDescription() const {
    return SpellAttackAbility::ShortDescription().value_or("") + " +" + NumberText::Format(DotNumDice()) +
           "d4 end next turn";
}

std::shared_ptr<SpellAttack> AcidArrow::GetSpellAttack() {
    return std::make_shared<AcidArrowAttack>(*this);
}

// The attack keeps a plain pointer to the ability, which must therefore outlive it.
AcidArrow::AcidArrowAttack::AcidArrowAttack(AcidArrow& spellAbility)
    : SpellAttack(spellAbility)
    , acidArrow{&spellAbility} {}

std::vector<ChangeData> AcidArrow::AcidArrowAttack::AttackAnimations(Entity& attacked) {
    std::vector<ChangeData> changes = SpellAttack::AttackAnimations(attacked);
    DamageSpellSteps::AddBolt(changes, character->Center(), attacked.Center(), colors);
    return changes;
}

void AcidArrow::AcidArrowAttack::AdditionalDamageEffect(AttackDamageResult& result,
                                                        std::vector<ChangeData>& changes) {
    if (result.Miss()) {
        AttackerDamageResult(*result.target, *character, Damage(false).Half("miss"), "Acid Arrow Miss")
            .AddChanges(changes);
        // Leaving here keeps a missed target from also getting the lingering effect.
        return;
    }
    AcidArrowEffect(acidArrow->DotNumDice()).AddChanges(*result.target, changes);
}

} // namespace talemoot
