/*
 * Resolves the fixed Life Domain names into catalogue spells and trims them to the levels the
 * given spellcasting reaches. The path is checked first, so a cleric on another path gets a log
 * entry and an empty list.
 */
#include "features/DomainSpells.h"

#include "features/ClericAbilities.h"
#include "rules/ClassLevel.h"
#include "spells/ClericSpellcasting.h"
#include "spells/Spell.h"
#include "sync/ErrorLogger.h"

#include <algorithm>

namespace talemoot {

const std::vector<std::string> DomainSpells::life{
    "Bless",    "Cure Wounds", "Lesser Restoration", "Spiritual Weapon", "Beacon of Hope",
    "Revivify", "Death Ward",  "Guardian of Faith",  "Mass Cure Wounds", "Raise Dead"};

std::vector<const Spell*> DomainSpells::Spells(const ClericSpellcasting& spellcasting) {
    const CharacterClassPath* path =
        spellcasting.classLevel != nullptr ? spellcasting.classLevel->Path() : nullptr;
    // The path is compared by address, so only the lifeDomain record itself matches. A null class
    // level also ends here, logged with an empty name.
    if (path != &ClericAbilities::lifeDomain) {
        ErrorLogger::Log("dont' know the domainSpells for path: " +
                         (path != nullptr ? path->name : std::string()));
        return {};
    }
    std::vector<const Spell*> spells = Spellcasting::Resolve(life);
    const int32_t maxLevel = spellcasting.MaxSpellLevel();
    // With a maximum of 2, spells of level 1 and 2 stay and those of level 3 and up are dropped.
    std::erase_if(spells, [maxLevel](const Spell* spell) { return spell->level > maxLevel; });
    return spells;
}

} // namespace talemoot
