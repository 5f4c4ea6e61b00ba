#pragma once

#include "spells/PreparedSpellcasting.h"

namespace talemoot {

// A cleric's spells: prepared from the whole cleric list, with the domain spells always ready.
class ClericSpellcasting : public PreparedSpellcasting {
public:
    class Data final : public PreparedSpellcastingData {
    public:
        Data();
        std::shared_ptr<Ability> GetAbility(Character& character,
                                            const ClassLevel* classLevel) const override;
        // A new cleric's first preparation: random 1st-level cleric spells, neither domain spells
        // nor rituals, one more than the Wisdom modifier (at least one), in both lists.
        void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                    std::vector<ChangeData>& changes) const override;
    };

    using PreparedSpellcasting::PreparedSpellcasting;

    bool RitualCasting() const override { return true; }
    // The prepared spells, then the domain spells not listed yet.
    SpellList AvailableLeveledSpells() const override;
    AbilityType SpellcastingAbility() const override { return AbilityType::Wisdom; }
};

} // namespace talemoot
