/*
 * Extends an entity with a spell list and an owner that are saved to and read from its change
 * record; keys a record lacks leave their fields alone.
 */
#include "rules/Spellbook.h"

#include <utility>

namespace talemoot {

Spellbook::Spellbook(std::string objectName)
    : Entity(std::move(objectName)) {
    obstructionType = ObstructionType::never;
    container = false;
    pickup = true;
}

ChangeData Spellbook::Save() {
    ChangeData record = Entity::Save();
    record.Set("spells", spells);
    record.Set("owner", owner);
    return record;
}

void Spellbook::UpdateProperties(const ChangeData& data) {
    Entity::UpdateProperties(data);
    if (const auto read = data.Get("owner")) {
        owner = *read;
    }
    if (auto read = data.GetList("spells")) {
        spells = std::move(*read);
    }
    // Appends without looking for duplicates: a list A, B with "add_spells" B becomes A, B, B.
    if (const auto added = data.GetList("add_spells")) {
        spells.insert(spells.end(), added->begin(), added->end());
    }
}

} // namespace talemoot
