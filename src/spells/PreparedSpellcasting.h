#pragma once

#include "spells/Spellcasting.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// A caster that prepares some of the spells it knows; a new preparation is pending until the
// next long rest.
class PreparedSpellcasting : public Spellcasting {
public:
    static constexpr std::string_view preparedSpellsKey = "prepared_spells";
    static constexpr std::string_view pendingSpellsKey = "pending_preperation_spells";

    // Its long rest also puts the pending preparation in effect.
    class PreparedSpellcastingData : public SpellcastingData {
    public:
        using SpellcastingData::SpellcastingData;
        void LongRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                      std::vector<ChangeData>& changes) const override;
    };

    using Spellcasting::Spellcasting;

    // Every catalogue spell of the class up to the highest spell level it gives.
    SpellList KnownLeveledSpells() const override;
    // The prepared spells.
    SpellList AvailableLeveledSpells() const override;

    std::vector<std::string> PreparedSpells() const { return ClassLevelNames(preparedSpellsKey); }
    std::vector<std::string> PendingPrepartionSpells() const { return ClassLevelNames(pendingSpellsKey); }
    // At least 1: the ability modifier plus the class level, half of it for a half caster.
    int32_t NumPreparedSpells() const;
    bool CanPrepareAdditionalSpell() const;
};

} // namespace talemoot
