#pragma once

#include "features/SpellChoiceData.h"

#include <cstdint>

namespace talemoot {

// A grant of new known spells, each picked once; not listed among the abilities. Every
// class-table entry has a record of its own.
class NewKnownSpellData final : public SpellChoiceData {
public:
    explicit NewKnownSpellData(int32_t count)
        : SpellChoiceData(count > 1 ? "New Spells" : "New Spell", {}, count, false, false) {}

    // The class's spells up to the next level's highest spell level that its spellcasting does
    // not know yet, highest level first.
    Choices AvailableChoices(const ClassLevel* classLevel, const PlayerCharacter* character) const override;
    // Adds the picks to "known_spells", each once.
    void Modify(Character& character, ClassLevel* classLevel, ChangeData& characterChange,
                std::vector<ChangeData>& changes) const override;
};

} // namespace talemoot
