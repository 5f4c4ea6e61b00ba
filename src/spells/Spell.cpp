/*
 * Answers questions about a catalogue spell by way of two tables outside it: the class table for
 * who casts it, and the registry for the rules class behind it. The registry is searched by the
 * lookup form of the name in one place and another alike, so Supported, GetAbility and the banner
 * of Description agree.
 */
#include "spells/Spell.h"

#include "rules/CharacterClassManager.h"
#include "spells/SpellAbility.h"
#include "spells/SpellRegistry.h"
#include "util/StringExtensions.h"

namespace talemoot {

std::string Spell::LookupName() const {
    return StringExtensions::LookupString(name);
}

const std::vector<const CharacterClass*>& Spell::Klasses() const {
    // Resolved before the class table exists, the spell would stay class-less for the run.
    static const std::vector<const CharacterClass*> none;
    if (klassesResolved) {
        return klasses;
    }
    if (CharacterClassManager::instance == nullptr) {
        return none;
    }
    for (const std::string& klassName : klassNames) {
        if (const CharacterClass* klass = CharacterClassManager::Get(klassName)) {
            klasses.push_back(klass);
        }
    }
    // Set even when no name matched, so an empty result is kept too and the names are not searched
    // again.
    klassesResolved = true;
    return klasses;
}

bool Spell::Supported() const {
    return SpellRegistry::Instance().Find(LookupName()) != nullptr;
}

std::shared_ptr<SpellAbility> Spell::GetAbility(std::shared_ptr<Spellcasting> spellcasting) const {
    if (const SpellRegistry::Make* make = SpellRegistry::Instance().Find(LookupName())) {
        return (*make)(*this, std::move(spellcasting));
    }
    return std::make_shared<SpellAbility>(*this, std::move(spellcasting));
}

std::optional<std::string> Spell::Description() const {
    return (Supported() ? "<b>Compatible</b>\n" : "<b>Partially supported, GM assistance required.</b>\n") +
           longDescription;
}

} // namespace talemoot
