/*
 * Answers spell lookups from one fixed vector of records. The constructor indexes the vector by
 * lookup form, the two Get calls go through that index, and the lists by class and level scan the
 * vector itself, which is why they keep its order. Results are pointers into the vector, so they
 * hold as long as the manager does.
 */
#include "spells/SpellManager.h"

#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "spells/SpellRegistry.h"
#include "sync/ErrorLogger.h"
#include "util/StringExtensions.h"

#include <algorithm>

namespace talemoot {

SpellManager::SpellManager(std::vector<Spell> catalogue)
    : engine::SceneObject("SpellManager")
    , spells{std::move(catalogue)} {
    for (std::size_t i = 0; i < spells.size(); ++i) {
        // emplace leaves a key that is already there alone, so the first of two records with one
        // form keeps the name. The later one still turns up in the scans below.
        byLookupName.emplace(spells[i].LookupName(), i);
    }
}

void SpellManager::Awake() {
    GetScene().GetLog().Log(SpellRegistry::Instance().SupportedLine());
}

const Spell* SpellManager::Get(std::string_view spellName) const {
    const auto found = byLookupName.find(StringExtensions::LookupString(spellName));
    return found == byLookupName.end() ? nullptr : &spells[found->second];
}

std::vector<const Spell*> SpellManager::Get(const std::vector<std::string>& spellNames) const {
    std::vector<const Spell*> found;
    found.reserve(spellNames.size());
    for (const std::string& spellName : spellNames) {
        if (spellName.empty()) {
            continue;
        }
        // insert gives true just the first time a name goes in, and the set lives as long as the
        // manager, so a rebuilt list does not log the same name again.
        if (const Spell* spell = Get(spellName)) {
            found.push_back(spell);
        } else if (reported.insert(spellName).second) {
            ErrorLogger::Log("could not find spell by name: " + spellName);
        }
    }
    return found;
}

namespace {

template <typename Keep> std::vector<const Spell*> Where(const std::vector<Spell>& spells, Keep keep) {
    std::vector<const Spell*> kept;
    for (const Spell& spell : spells) {
        if (keep(spell)) {
            kept.push_back(&spell);
        }
    }
    return kept;
}

// The null test comes first, so a null class matches nothing.
bool Holds(const Spell& spell, const CharacterClass* klass) {
    return klass != nullptr && std::ranges::find(spell.Klasses(), klass) != spell.Klasses().end();
}

} // namespace

// A maxLevel of 0 gives an empty list: the lower bound of 1 shuts out cantrips.
std::vector<const Spell*> SpellManager::For(const CharacterClass* klass, int32_t maxLevel) const {
    return Where(spells, [&](const Spell& spell) {
        return spell.level >= 1 && spell.level <= maxLevel && Holds(spell, klass);
    });
}

std::vector<const Spell*> SpellManager::Cantrips(const CharacterClass* klass) const {
    return Where(spells, [&](const Spell& spell) { return spell.Cantrip() && Holds(spell, klass); });
}

std::vector<const Spell*> SpellManager::All(int32_t maxLevel) const {
    return Where(spells, [&](const Spell& spell) { return spell.level <= maxLevel; });
}

} // namespace talemoot
