/*
 * Casts a spell that hits by an attack roll, gathering the cost of the cast and the outcome of the
 * roll in one list before sending it. GetSpellAttack is the point a derived class replaces to
 * change the attack.
 */
#include "spells/SpellAttackAbility.h"

#include "rules/Dice.h"
#include "spells/SpellAttack.h"
#include "spells/Spellcasting.h"

#include <iterator>
#include <utility>
#include <vector>

namespace talemoot {

std::optional<std::string> SpellAttackAbility::ShortDescription() const {
    const int32_t modifier = spellcastingAbility ? spellcastingAbility->SpellAttackModifier() : 0;
    return "Hit " + Dice::ModifierString(modifier, false) + " Dmg " + DamageString();
}

std::shared_ptr<SpellAttack> SpellAttackAbility::GetSpellAttack() {
    return std::make_shared<SpellAttack>(*this);
}

void SpellAttackAbility::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    Entity* target = selection && !selection->entities.empty() ? selection->entities.front() : nullptr;
    std::vector<ChangeData> changes = Changes(target ? std::vector<Entity*>{target} : std::vector<Entity*>{});
    std::optional<std::vector<ChangeData>> attack = GetSpellAttack()->ExecuteChanges(target);
    // Leaving before SendUse means the cost gathered above is dropped as well.
    if (!attack) {
        return;
    }
    changes.insert(changes.end(), std::make_move_iterator(attack->begin()),
                   std::make_move_iterator(attack->end()));
    // Runs after the merge, so the list it gets holds the attack's changes too.
    ApplyOverchannelDamage(changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
