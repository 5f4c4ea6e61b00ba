/*
 * Keeps two lists of spell names in the class level's variables, one in effect and one pending,
 * and swaps the pending one in at a long rest.
 */
#include "spells/PreparedSpellcasting.h"

#include "rules/ClassLevel.h"
#include "sync/StringMap.h"

#include <algorithm>

namespace talemoot {

void PreparedSpellcasting::PreparedSpellcastingData::LongRest(Character& character, StringMap* classVariables,
                                                              StringMap& characterVariables,
                                                              std::vector<ChangeData>& changes) const {
    SpellcastingData::LongRest(character, classVariables, characterVariables, changes);
    // Without class variables only the inherited rest applies. A missing pending entry counts as
    // empty text and clears the prepared list.
    if (classVariables != nullptr) {
        // The pending text goes over as it is, so an empty preparation stays the empty text.
        classVariables->Set(preparedSpellsKey, classVariables->Get(pendingSpellsKey).value_or(std::string()));
    }
}

Spellcasting::SpellList PreparedSpellcasting::KnownLeveledSpells() const {
    return classLevel != nullptr ? ForClass(classLevel->characterClass, MaxSpellLevel()) : SpellList();
}

Spellcasting::SpellList PreparedSpellcasting::AvailableLeveledSpells() const {
    return Resolve(PreparedSpells());
}

int32_t PreparedSpellcasting::NumPreparedSpells() const {
    // At level 5 with a modifier of 3, a full caster prepares 8 and a half caster 3 + 5 / 2 = 5,
    // the division rounding down. Level 1 with a modifier of -1 comes to 0 and is raised to 1.
    int32_t levels = classLevel != nullptr ? classLevel->Level() : 0;
    if (classLevel != nullptr && HalfCaster(classLevel->characterClass)) {
        levels /= 2;
    }
    return std::max(1, AbilityModifier() + levels);
}

bool PreparedSpellcasting::CanPrepareAdditionalSpell() const {
    // The pending list is what counts against the limit, not the one in effect. The size is cast
    // so that both sides compare as signed numbers.
    return static_cast<int64_t>(PendingPrepartionSpells().size()) < NumPreparedSpells();
}

} // namespace talemoot
