#pragma once

#include <vector>

namespace talemoot {

struct CharacterClass;

// Which classes cast spells. A class of the lists that is not built yet is a null entry.
class Spellcasting {
public:
    // Bard, cleric, druid, sorcerer, warlock, wizard.
    static const std::vector<const CharacterClass*>& fullLevelCasters();
    // Paladin, ranger.
    static const std::vector<const CharacterClass*>& halfLevelCasters();
    // Both lists, each class once, in first-seen order (so at most one null entry).
    static std::vector<const CharacterClass*> Casters();
};

} // namespace talemoot
