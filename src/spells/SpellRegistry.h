#pragma once

#include "util/TextHash.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Spell;
class SpellAbility;
class Spellcasting;

// Which rules class casts a spell, by the lookup forms of their names: a class is keyed by its
// name without "SpellAbility" (FogCloudSpellAbility is fogcloud, CureWounds curewounds). A spell
// whose lookup name meets a key is cast by that class.
class SpellRegistry {
public:
    using Make = std::function<std::shared_ptr<SpellAbility>(const Spell&, std::shared_ptr<Spellcasting>)>;
    struct Entry {
        std::string_view className;
        Make make;
    };

    // A later class of one key replaces an earlier one, keeping the key's place.
    explicit SpellRegistry(std::span<const Entry> classes);

    // The registry of every spell rules class of the app, built on first use.
    static const SpellRegistry& Instance();
    static std::string Key(std::string_view className);

    // Null when no class has the key.
    const Make* Find(std::string_view key) const;
    const std::vector<std::string>& Keys() const { return keys; }
    // The diagnostic line: "supported spells (" count "): " and the keys joined by ", ".
    std::string SupportedLine() const;

    // The maker of one rules class, for the table.
    template <typename T> static Entry Of(std::string_view className) {
        return {className, [](const Spell& spell, std::shared_ptr<Spellcasting> spellcasting) {
                    return std::static_pointer_cast<SpellAbility>(
                        std::make_shared<T>(spell, std::move(spellcasting)));
                }};
    }

private:
    std::vector<std::string> keys;
    std::vector<Make> makers;
    // Position of each key in both lists.
    TextMap<std::size_t> positions;
};

} // namespace talemoot
