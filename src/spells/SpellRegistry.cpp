#include "spells/SpellRegistry.h"

#include "spells/SavedDamageSpellAbility.h"
#include "spells/SpellAbility.h"
#include "spells/catalogue/Darkness.h"
#include "spells/catalogue/FogCloudSpellAbility.h"
#include "spells/catalogue/Grease.h"
#include "spells/catalogue/SpiritGuardians.h"
#include "spells/catalogue/StinkingCloud.h"
#include "spells/catalogue/WebSpellAbility.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

namespace talemoot {
namespace {

// Every spell rules class, named as written, with its constructor. Each class is listed here
// rather than registering itself: the linker leaves out an object file that nothing refers to.
const std::vector<SpellRegistry::Entry>& RulesClasses() {
    static const std::vector<SpellRegistry::Entry> classes{
        SpellRegistry::Of<SavedDamageSpellAbility>("SavedDamageSpellAbility"),
        // Area spells.
        SpellRegistry::Of<Darkness>("Darkness"),
        SpellRegistry::Of<FogCloudSpellAbility>("FogCloudSpellAbility"),
        SpellRegistry::Of<Grease>("Grease"),
        SpellRegistry::Of<SpiritGuardians>("SpiritGuardians"),
        SpellRegistry::Of<StinkingCloud>("StinkingCloud"),
        SpellRegistry::Of<WebSpellAbility>("WebSpellAbility"),
    };
    return classes;
}

} // namespace

SpellRegistry::SpellRegistry(std::span<const Entry> classes) {
    for (const Entry& entry : classes) {
        std::string key = Key(entry.className);
        const auto [at, added] = positions.emplace(key, keys.size());
        if (!added) {
            makers[at->second] = entry.make;
            continue;
        }
        keys.push_back(std::move(key));
        makers.push_back(entry.make);
    }
}

const SpellRegistry& SpellRegistry::Instance() {
    static const SpellRegistry registry(RulesClasses());
    return registry;
}

std::string SpellRegistry::Key(std::string_view className) {
    std::string name(className);
    static constexpr std::string_view suffix = "SpellAbility";
    for (std::size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) {
        name.erase(at, suffix.size());
    }
    return StringExtensions::LookupString(name);
}

const SpellRegistry::Make* SpellRegistry::Find(std::string_view key) const {
    const auto found = positions.find(key);
    return found == positions.end() ? nullptr : &makers[found->second];
}

std::string SpellRegistry::SupportedLine() const {
    std::string line = "supported spells (" + NumberText::Format(static_cast<int32_t>(keys.size())) + "): ";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        line += (i == 0 ? "" : ", ") + keys[i];
    }
    return line;
}

} // namespace talemoot
