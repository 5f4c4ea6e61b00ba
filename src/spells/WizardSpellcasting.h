#pragma once

#include "spells/PreparedSpellcasting.h"

namespace talemoot {

// A wizard's spells: known from its spellbooks, cast from its preparation and its signature
// spells.
class WizardSpellcasting : public PreparedSpellcasting {
public:
    class Data final : public PreparedSpellcastingData {
    public:
        Data();
        std::shared_ptr<Ability> GetAbility(Character& character,
                                            const ClassLevel* classLevel) const override;
    };

    using PreparedSpellcasting::PreparedSpellcasting;

    bool RitualCasting() const override { return true; }
    // The spells of every spellbook it holds, at any depth, then the prepared spells not in
    // them: a prepared spell stays known when its book is lost.
    SpellList KnownLeveledSpells() const override;
    // The prepared spells, then the signature spells not listed yet.
    SpellList AvailableLeveledSpells() const override;
    AbilityType SpellcastingAbility() const override { return AbilityType::Intelligence; }
};

} // namespace talemoot
