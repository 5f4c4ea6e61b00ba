/*
 * Specialises the known-spell casting for bards by answering two questions, ritual casting with
 * yes and the spellcasting ability with Charisma, and nests the Data that creates such an ability.
 */
#pragma once

#include "spells/KnownSpellSpellcasting.h"

namespace talemoot {

// A bard's spells: the ones it knows.
class BardSpellcasting : public KnownSpellSpellcasting {
public:
    class Data final : public SpellcastingData {
    public:
        Data();
        std::shared_ptr<Ability> GetAbility(Character& character,
                                            const ClassLevel* classLevel) const override;
    };

    using KnownSpellSpellcasting::KnownSpellSpellcasting;

    bool RitualCasting() const override { return true; }
    AbilityType SpellcastingAbility() const override { return AbilityType::Charisma; }
};

} // namespace talemoot
