#pragma once

#include "rules/PlayerCharacter.h"
#include "spells/Spellcasting.h"
#include "support/ScriptedRandom.h"
#include "support/SpellScene.h"
#include "support/TestCreature.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace talemoot::testing {

// A player character whose resistances and immunities the test sets.
class HardyHero : public PlayerCharacter {
public:
    using PlayerCharacter::PlayerCharacter;
    std::vector<DamageType> Resistances() const override { return resistances; }
    std::vector<DamageType> Immunities() const override { return immunities; }

    std::vector<DamageType> resistances;
    std::vector<DamageType> immunities;
};

// An evocation wizard with Intelligence 18 and 100 hit points, and a rat of 30 five squares
// off, on a connected game whose catalogue has a few damage spells: Fire Bolt (evocation
// cantrip), Acid Splash (conjuration cantrip), Burning Hands (1st-level evocation, a box, with a
// higher-level text), Chromatic Orb (1st-level evocation) and Fireball (3rd-level evocation).
class DamageSpellScene {
public:
    static std::vector<Spell> Catalogue() {
        std::vector<Spell> spells = SpellScene::Catalogue();
        const TargetOptions one{.shortRange = 24, .range = 24, .numTargets = 1};
        const TargetOptions box{
            .chooseLocation = true, .range = 20, .areaSize = 3, .areaType = TargetOptions::AreaType::box};
        for (Spell& spell : spells) {
            if (spell.name == "Fire Bolt" || spell.name == "Fireball") {
                spell.school = Spell::School::evocation;
                spell.targetingOptions = spell.level == 0 ? one : box;
            }
        }
        const std::vector<SpellScene::Entry> more{{"Acid Splash", 0, {"Wizard"}},
                                                  {"Burning Hands", 1, {"Wizard"}},
                                                  {"Chromatic Orb", 1, {"Wizard"}}};
        for (const auto& entry : more) {
            Spell spell = SpellScene::Make(entry);
            spell.school =
                entry.name == "Acid Splash" ? Spell::School::conjuration : Spell::School::evocation;
            spell.targetingOptions = entry.name == "Burning Hands" ? box : one;
            if (entry.name == "Burning Hands") {
                spell.higher_level = "One more die a level.";
            }
            spells.push_back(std::move(spell));
        }
        return spells;
    }

    DamageSpellScene() {
        spells.scene.Connect();
        hero.mapId = rat.mapId = "0";
        hero.intelligence = 18;
        hero.hp = hero.newHp = hero.hpMax = 100;
        rat.SetPositionInt({5, 0});
        rat.hp = rat.newHp = rat.hpMax = 30;
    }

    // The hero as a wizard of that level, and its spellcasting feature.
    std::shared_ptr<Spellcasting> Wizard(int32_t level,
                                         std::vector<std::pair<std::string, std::string>> variables = {}) {
        variables.emplace_back("prepared_spells", "Burning Hands,Chromatic Orb,Fireball");
        variables.emplace_back("Cantrips", "Fire Bolt,Acid Splash");
        SpellScene::SetLevels(hero, {{CharacterClassManager::wizard(), level, std::move(variables)}});
        return hero.GetAbility<Spellcasting>();
    }
    // A spell ability of class T for the catalogue's spell, cast by the hero as that wizard.
    template <typename T>
    std::shared_ptr<T> Make(const std::string& spellName, int32_t wizardLevel,
                            std::vector<std::pair<std::string, std::string>> variables = {}) {
        return std::make_shared<T>(*spells.catalogue.Get(spellName),
                                   Wizard(wizardLevel, std::move(variables)));
    }

    ScriptedRandom random;
    SpellScene spells{Catalogue()};
    HardyHero& hero = spells.scene.Make<HardyHero>("hero-1", "Hero");
    TestCreature& rat = spells.scene.Make<TestCreature>("rat-1", "Rat");
};

} // namespace talemoot::testing
