/*
 * Copies the spell's long description at construction and builds a marker effect from the current
 * text at each GetEffect call, so a subclass constructor can replace the text beforehand.
 */
#include "spells/GenericEffectSpellAbility.h"

#include "play/Effect.h"
#include "spells/Spell.h"

namespace talemoot {

GenericEffectSpellAbility::GenericEffectSpellAbility(const Spell& castSpell,
                                                     std::shared_ptr<Spellcasting> feature)
    : EffectSpellAbility(castSpell, std::move(feature))
    , effectDescription{castSpell.longDescription} {}

std::unique_ptr<Effect> GenericEffectSpellAbility::GetEffect() const {
    auto effect = MarkerEffect(effectDescription);
    effect->messageOnEnd = true;
    return effect;
}

} // namespace talemoot
