/*
 * Turns a damage spell into an attack by forwarding targeting, damage and its text to the spell
 * ability it was built from, while the feature names the ability used for the roll.
 */
#include "spells/SpellAttack.h"

#include "rules/Character.h"
#include "spells/DamagingSpellAbility.h"
#include "spells/Spellcasting.h"

namespace talemoot {

SpellAttack::SpellAttack(DamagingSpellAbility& spellAbility)
    : DamagingAttackAbility(spellAbility.character, spellAbility.classLevel)
    , spellcasting{spellAbility.spellcastingAbility}
    , damagingSpellAbility{&spellAbility}
    , name{spellAbility.Name()} {}

const TargetOptions& SpellAttack::TargetingOptions() const {
    return damagingSpellAbility->TargetingOptions();
}

// Without a feature the roll gets no bonus, and character, which is then null too, is not touched.
int32_t SpellAttack::AttackModifier() const {
    return spellcasting ? character->Modifier(spellcasting->SpellcastingAbility(), true, false) : 0;
}

Damage SpellAttack::Damage(bool critical) {
    return damagingSpellAbility->overchanneled ? damagingSpellAbility->MaxDamage(critical)
                                               : damagingSpellAbility->FullDamage(critical);
}

std::string SpellAttack::DamageString() const {
    return damagingSpellAbility->DamageString();
}

} // namespace talemoot
