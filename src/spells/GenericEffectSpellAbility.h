#pragma once

#include "spells/EffectSpellAbility.h"

#include <memory>
#include <string>

namespace talemoot {

// An effect spell whose effect is only a named text on its bearer.
class GenericEffectSpellAbility : public EffectSpellAbility {
public:
    GenericEffectSpellAbility(const Spell& castSpell, std::shared_ptr<Spellcasting> feature);

    // Named after the spell, telling when it ends.
    std::unique_ptr<Effect> GetEffect() const override;

    // The spell's long description unless a spell class sets its own.
    std::string effectDescription;
};

} // namespace talemoot
