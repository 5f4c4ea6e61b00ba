/*
 * Resolves an insult at a single creature. TargetSelected opens the cast and shows a speech bubble
 * on the caster, then hearing decides the path: a target that hears goes through the inherited
 * saved-damage steps, which lead to AdditionalOnFailEffect on a failed save, and one that doesn't
 * gets only a message. Both paths end in SendUse.
 */
#include "spells/catalogue/ViciousMockery.h"

#include "play/CreatureEffects.h"
#include "rules/Character.h"
#include "util/MarkupText.h"

#include <utility>

namespace talemoot {

ViciousMockery::ViciousMockery(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
    : DamageSpellSteps(castSpell, std::move(feature)) {
    damageType = DamageType::Psychic;
    damageDiceSize = 4;
}

std::optional<std::string> ViciousMockery::ShortDescription() const {
    return DamageString();
}

void ViciousMockery::TargetSelected(const TargetSelection* selection) {
    if (!CasterPresent()) {
        return;
    }
    // FirstCreature is given the text for a missing target, so a null result just ends the cast.
    Character* target = FirstCreature(selection, "No target selected!");
    if (!target) {
        return;
    }
    std::vector<ChangeData> changes = Opening({target}, target->Center(), false);
    AddEffectOn(changes, "speech_bubble", *character, std::nullopt, 1);
    if (target->CanHear(character)) {
        BasicSavedDamageSpell(AbilityType::Wisdom, *target, changes);
    } else {
        // The cast is still sent when it goes unheard, but with no save, damage or disadvantage.
        changes.push_back(MessageChange("cast <i>" + LiteralMarkup(Name()) + "</i> but " +
                                        LiteralMarkup(target->Name()) + " didn't appear to hear them."));
    }
    SendUse(std::move(changes));
}

void ViciousMockery::AdditionalOnFailEffect(Character& target, std::vector<ChangeData>& changes) const {
    DisadvantageOnNextAttackEffect disadvantage;
    // The effect carries the spell's name, so it can be traced to its source.
    disadvantage.name = Name();
    disadvantage.totalDuration = 1;
    disadvantage.durationRemaining = 0;
    disadvantage.AddChanges(target, changes);
    AddEffectOn(changes, "explosion", target,
                std::vector<engine::Color>{engine::Color::White(), engine::Color{0.8f, 0.8f, 0.8f, 1}});
}

} // namespace talemoot
