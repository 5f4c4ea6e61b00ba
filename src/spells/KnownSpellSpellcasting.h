#pragma once

#include "spells/Spellcasting.h"

#include <string_view>

namespace talemoot {

// A caster that casts every spell it knows.
class KnownSpellSpellcasting : public Spellcasting {
public:
    static constexpr std::string_view knownSpellsKey = "known_spells";

    using Spellcasting::Spellcasting;

    SpellList KnownLeveledSpells() const override { return Resolve(ClassLevelNames(knownSpellsKey)); }
};

} // namespace talemoot
