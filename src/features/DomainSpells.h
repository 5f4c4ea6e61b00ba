#pragma once

#include <string>
#include <vector>

namespace talemoot {

class ClericSpellcasting;
class Spell;

// The spells a cleric's domain always has prepared.
class DomainSpells {
public:
    // The Life Domain's spells, lowest level first.
    static const std::vector<std::string> life;

    // The catalogue spells of the cleric's domain up to its highest spell level; none, with a
    // report, for a path without domain spells or before a path is chosen.
    static std::vector<const Spell*> Spells(const ClericSpellcasting& spellcasting);
};

} // namespace talemoot
