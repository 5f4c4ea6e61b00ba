#pragma once

#include "play/TargetSelector.h"
#include "rules/CharacterClassManager.h"
#include "rules/ClassLevel.h"
#include "rules/PlayerCharacter.h"
#include "spells/Spell.h"
#include "spells/SpellAbility.h"
#include "spells/SpellManager.h"
#include "spells/Spellcasting.h"
#include "support/LogScene.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talemoot::testing {

using Names = std::vector<std::string>;

// The spells' names.
inline Names NamesOf(const std::vector<const Spell*>& spells) {
    Names names;
    for (const Spell* spell : spells) {
        names.push_back(spell->name);
    }
    return names;
}

// Each castable spell's name, with " (ritual)" for one cast only as a ritual.
inline Names Castable(const Spellcasting& feature) {
    Names names;
    for (const auto& ability : feature.SpellAbilities()) {
        const auto* spell = dynamic_cast<const SpellAbility*>(ability.get());
        names.push_back(spell == nullptr ? "not a spell"
                                         : spell->Name() + (spell->ritualOnly ? " (ritual)" : ""));
    }
    return names;
}

// An open game with the class table and a small spell catalogue of the test's own: enough
// 1st-level cleric spells for a first preparation, the Life domain spells, a few wizard and bard
// spells, and rituals of each list.
class SpellScene {
public:
    struct Entry {
        std::string name;
        int32_t level;
        std::vector<std::string> classes;
        bool ritual = false;
    };

    static Spell Make(const Entry& entry) {
        Spell spell;
        spell.name = entry.name;
        spell.level = entry.level;
        spell.klassNames = entry.classes;
        spell.ritual = entry.ritual;
        return spell;
    }

    static std::vector<Spell> Catalogue() {
        const std::vector<Entry> entries{
            {"Sacred Flame", 0, {"Cleric"}},
            {"Light", 0, {"Cleric", "Wizard", "Bard"}},
            {"Fire Bolt", 0, {"Wizard"}},
            {"Vicious Mockery", 0, {"Bard"}},
            {"Bless", 1, {"Cleric"}},
            {"Cure Wounds", 1, {"Cleric", "Bard"}},
            {"Detect Magic", 1, {"Cleric", "Wizard", "Bard"}, true},
            {"Command", 1, {"Cleric"}},
            {"Sanctuary", 1, {"Cleric"}},
            {"Shield of Faith", 1, {"Cleric"}},
            {"Guiding Bolt", 1, {"Cleric"}},
            {"Healing Word", 1, {"Cleric", "Bard"}},
            {"Inflict Wounds", 1, {"Cleric"}},
            {"Bane", 1, {"Cleric", "Bard"}},
            {"Magic Missile", 1, {"Wizard"}},
            {"Shield", 1, {"Wizard"}},
            {"Sleep", 1, {"Wizard", "Bard"}},
            {"Identify", 1, {"Wizard", "Bard"}, true},
            {"Lesser Restoration", 2, {"Cleric", "Bard"}},
            {"Spiritual Weapon", 2, {"Cleric"}},
            {"Augury", 2, {"Cleric"}, true},
            {"Beacon of Hope", 3, {"Cleric"}},
            {"Revivify", 3, {"Cleric"}},
            {"Fireball", 3, {"Wizard"}},
            {"Death Ward", 4, {"Cleric"}},
            {"Guardian of Faith", 4, {"Cleric"}},
            {"Mass Cure Wounds", 5, {"Cleric", "Bard"}},
            {"Raise Dead", 5, {"Cleric", "Bard"}},
        };
        std::vector<Spell> spells;
        for (const Entry& entry : entries) {
            spells.push_back(Make(entry));
        }
        return spells;
    }

    explicit SpellScene(std::vector<Spell> spells = Catalogue())
        : catalogue{scene.env.scene.Create<SpellManager>(std::move(spells))} {}

    // A player character with those class levels, each with its variables; a caster's class level
    // has its class's one path unless the variables say otherwise.
    struct Levels {
        const CharacterClass* characterClass;
        int32_t level;
        std::vector<std::pair<std::string, std::string>> variables = {};
    };
    PlayerCharacter& Hero(const std::vector<Levels>& levels, const std::string& id = "hero-1") {
        PlayerCharacter& hero = scene.Make<PlayerCharacter>(id, "Hero");
        SetLevels(hero, levels);
        return hero;
    }
    static void SetLevels(PlayerCharacter& hero, const std::vector<Levels>& levels) {
        hero.classLevels.clear();
        for (const Levels& each : levels) {
            ClassLevel classLevel(*each.characterClass);
            classLevel.SetLevel(each.level);
            for (const auto& [ofClass, key, path] : paths) {
                if (each.characterClass == ofClass) {
                    classLevel.variables.Set(key, path);
                }
            }
            for (const auto& [key, value] : each.variables) {
                classLevel.variables.Set(key, value);
            }
            hero.classLevels.push_back(std::move(classLevel));
        }
        // Drops the kept ability list.
        hero.UpdateProperties(ChangeData());
    }

    struct PathPick {
        const CharacterClass* characterClass;
        const char* key;
        const char* path;
    };
    static inline const std::vector<PathPick> paths{
        {CharacterClassManager::bard(), "Bard College", "College of Lore"},
        {CharacterClassManager::cleric(), "Divine Domain", "Life Domain"},
        {CharacterClassManager::wizard(), "Arcane Tradition", "Evocation"},
    };

    // Confirms the open targeting tool on exactly those targets, answering its question if it
    // asks; none when the tool is closed or nothing was sent.
    std::optional<std::vector<ChangeData>> AimAt(const std::vector<Entity*>& targets) {
        if (!TargetSelector::Enabled()) {
            return std::nullopt;
        }
        scene.open.targeting.UntargetAll();
        for (Entity* target : targets) {
            scene.open.targeting.Target(*target);
        }
        scene.open.targeting.Use();
        if (scene.dialog.IsShowing()) {
            scene.dialog.Press(0);
        }
        return scene.TakeSent();
    }
    // Each chat record as its speaker's id and its message: "hero-1: cast <i>Bless</i>.".
    static Names ChatLines(const std::vector<ChangeData>& changes) {
        Names lines;
        for (const ChangeData& change : changes) {
            if (change.Get("type") == "chat") {
                lines.push_back(change.Get("entity_id").value_or("") + ": " +
                                change.Get("message").value_or(""));
            }
        }
        return lines;
    }

    LogScene scene;
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    SpellManager& catalogue;
};

} // namespace talemoot::testing
