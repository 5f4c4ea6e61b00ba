#include "spells/Spellcasting.h"

#include "rules/CharacterClassManager.h"
#include "util/ListAndArrayExtensions.h"
#include "util/OrderedSet.h"

namespace talemoot {

std::shared_ptr<Ability> Spellcasting::Data::GetAbility(Character& character,
                                                        const ClassLevel* classLevel) const {
    return std::make_shared<Spellcasting>(&character, *this, classLevel);
}

const std::vector<const CharacterClass*>& Spellcasting::fullLevelCasters() {
    static const std::vector<const CharacterClass*> casters{
        CharacterClassManager::bard(),     CharacterClassManager::cleric(),  CharacterClassManager::druid(),
        CharacterClassManager::sorcerer(), CharacterClassManager::warlock(), CharacterClassManager::wizard()};
    return casters;
}

const std::vector<const CharacterClass*>& Spellcasting::halfLevelCasters() {
    static const std::vector<const CharacterClass*> casters{CharacterClassManager::paladin(),
                                                            CharacterClassManager::ranger()};
    return casters;
}

std::vector<const CharacterClass*> Spellcasting::Casters() {
    OrderedSet<const CharacterClass*> casters = ListAndArrayExtensions::ToSet(fullLevelCasters());
    ListAndArrayExtensions::AddRange(casters, halfLevelCasters());
    return ListAndArrayExtensions::ToList(casters);
}

} // namespace talemoot
