#pragma once

#include "features/FeatureRecord.h"
#include "play/Ability.h"

#include <string>
#include <vector>

namespace talemoot {

class ClericSpellcasting;
class Spell;

// The spells a cleric's domain always has prepared.
class DomainSpells final : public BasicPassiveAbility {
public:
    using Data = FeatureRecord<DomainSpells>;

    using BasicPassiveAbility::BasicPassiveAbility;

    // The Life Domain's spells, lowest level first.
    static const std::vector<std::string> life;

    // The catalogue spells of the cleric's domain up to its highest spell level; none, with a
    // report, for a path without domain spells or before a path is chosen.
    static std::vector<const Spell*> Spells(const ClericSpellcasting& spellcasting);
};

} // namespace talemoot
