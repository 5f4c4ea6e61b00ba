#pragma once

#include "spells/Spellcasting.h"

#include <memory>

namespace talemoot {

class Character;
struct MonsterAbility;

// A monster's spellcasting entry as a feature whose spells are abilities of their own.
class MonsterSpellcasting : public Spellcasting {
public:
    using Spellcasting::Spellcasting;

    // The feature the entry's text describes; none while no spellcasting text is read.
    static std::shared_ptr<MonsterSpellcasting> Matches(const MonsterAbility& data, Character& character);
};

} // namespace talemoot
