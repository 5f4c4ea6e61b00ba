#pragma once

#include "spells/Spellcasting.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

struct MonsterAbility;

// A monster's spellcasting, read from the spellcasting paragraph of its stat block. Its slots
// are those of a caster of the paragraph's level, and no rest gives them back.
class MonsterSpellcasting : public Spellcasting {
public:
    // The paragraph the monster spellcasting editor writes.
    static const std::string regexpBaseString;

    MonsterSpellcasting(Character& owner, std::shared_ptr<const AbilityData> record);

    // The feature of a stat-block entry whose description is a spellcasting paragraph; none
    // for any other entry, with a diagnostic line when the entry is named "Spellcasting".
    static std::shared_ptr<MonsterSpellcasting> Matches(const MonsterAbility& data, Character& character);

    // Every spell the paragraph names, cantrips included.
    SpellList KnownLeveledSpells() const override { return Resolve(spells); }
    // A wizard's at the paragraph's level.
    int32_t MaxSpellLevel() const override;
    int32_t CasterLevels() const override { return spellcastingLevel; }
    AbilityType SpellcastingAbility() const override { return spellcastingAbility; }

    // Held to 0 to 20, so that any text gives a row of the slot table.
    int32_t spellcastingLevel = 0;
    AbilityType spellcastingAbility = AbilityType::Intelligence;
    // As the paragraph writes them, in its order.
    std::vector<std::string> spells;
    // The class the paragraph names; null when it names no playable class.
    const CharacterClass* klass = nullptr;

private:
    std::shared_ptr<const AbilityData> ownRecord;
};

} // namespace talemoot
