// A caster's ability list is built anew whenever it is needed, its spells with it: Abilities() of
// a level-20 cleric, of a level-20 wizard whose two books hold 60 spells and of a monster with a
// four-line spellcasting entry, each against the same creature without its spells (the
// characters with no spell catalogue, the monster without the entry), in the same run.

#include "MedianTime.h"
#include "ReportingScene.h"
#include "features/MonsterAbility.h"
#include "platform/ContentFolder.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/ClassLevel.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "rules/Spellbook.h"
#include "spells/SpellContent.h"
#include "spells/SpellManager.h"
#include "sync/ChangeData.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace talemoot;

constexpr int runs = 201;

const std::string paragraph = "The lich is an 18th-level spellcaster. Its spellcasting ability is "
                              "Intelligence (spell save DC 20, +12 to "
                              "hit with spell attacks). The lich has the following wizard spells prepared:\n"
                              "Cantrips (at will): mage hand, minor illusion, fire bolt\n"
                              "1st level (4 slots): detect magic, magic missile, shield, thunderwave\n"
                              "2nd level (3 slots): acid arrow, misty step, web\n"
                              "3rd level (3 slots): fireball, lightning bolt";

// A player character's list is kept until a record changes it; an empty record drops it.
std::size_t Listed(PlayerCharacter& hero) {
    hero.UpdateProperties(ChangeData());
    return hero.Abilities().size();
}

struct Figure {
    double micros;
    double baseline;
    std::size_t abilities;
    std::size_t baselineAbilities;
};

void Print(const char* what, const Figure& figure) {
    std::printf(
        "%-44s %8.1f us (%3zu abilities)  ratio %6.2f  (baseline without spells: %7.1f us, %zu abilities)\n",
        what, figure.micros, figure.abilities, figure.micros / figure.baseline, figure.baseline,
        figure.baselineAbilities);
}

// A level-20 character of one class with its path, cantrips and preparation.
PlayerCharacter& Caster(engine::Scene& scene, const CharacterClass& ofClass,
                        std::pair<const char*, const char*> path, const char* cantrips,
                        const std::vector<std::string>& prepared) {
    auto& hero = scene.Create<PlayerCharacter>(ofClass.name);
    ClassLevel level(ofClass);
    level.SetLevel(20);
    level.variables.Set(path.first, path.second);
    level.variables.Set("Cantrips", cantrips);
    level.variables.Set("prepared_spells", prepared);
    hero.classLevels = {level};
    return hero;
}

// The character with the catalogue, then without it.
Figure WithAndWithoutCatalogue(PlayerCharacter& hero, SpellManager& catalogue) {
    Figure figure{};
    figure.micros = bench::MedianMicros(runs, [&] { figure.abilities = Listed(hero); });
    SpellManager::instance = nullptr;
    figure.baseline = bench::MedianMicros(runs, [&] { figure.baselineAbilities = Listed(hero); });
    SpellManager::instance = &catalogue;
    return figure;
}

} // namespace

int main() {
    bench::ReportingScene reporting;
    engine::Scene& scene = reporting.scene;
    scene.Create<CharacterClassManager>();
    SpellContent content = SpellContent::Load(platform::ContentFolder() / "spells.json");
    if (content.spells.size() < 60) {
        std::printf("fewer than 60 spells in the build's catalogue\n");
        return 1;
    }
    auto& catalogue = scene.Create<SpellManager>(std::move(content.spells));

    PlayerCharacter& cleric =
        Caster(scene, *CharacterClassManager::cleric(), {"Divine Domain", "Life Domain"},
               "Sacred Flame,Guidance,Light,Resistance,Spare the Dying",
               {"Command", "Sanctuary", "Shield of Faith", "Guiding Bolt", "Healing Word", "Hold Person",
                "Prayer of Healing", "Spirit Guardians", "Mass Healing Word"});
    cleric.wisdom = 18;

    PlayerCharacter& wizard =
        Caster(scene, *CharacterClassManager::wizard(), {"Arcane Tradition", "Evocation"},
               "Fire Bolt,Light,Mage Hand,Minor Illusion", {});
    wizard.intelligence = 18;
    std::vector<std::string> prepared;
    for (std::size_t book = 0; book < 2; ++book) {
        auto& spellbook = scene.Create<Spellbook>("spellbook");
        for (std::size_t i = 0; i < 30; ++i) {
            spellbook.spells.push_back(catalogue.All()[book * 30 + i].name);
        }
        spellbook.SetParent(&wizard);
        prepared.push_back(spellbook.spells[book]);
    }
    for (std::size_t i = 0; i < 20; ++i) {
        prepared.push_back(catalogue.All()[i * 3].name);
    }
    wizard.classLevels.front().variables.Set("prepared_spells", prepared);

    auto& lich = scene.Create<Monster>("Lich");
    const std::vector<MonsterAbility> others{{"Legendary Resistance", "It succeeds instead.", 0},
                                             {"Turn Resistance", "It has advantage.", 0}};
    Figure monster{};
    lich.abilities = others;
    lich.abilities.push_back({"Spellcasting", paragraph, 0});
    monster.micros = bench::MedianMicros(runs, [&] { monster.abilities = lich.Abilities().size(); });
    lich.abilities = others;
    monster.baseline =
        bench::MedianMicros(runs, [&] { monster.baselineAbilities = lich.Abilities().size(); });

    Print("Abilities() of a level-20 cleric", WithAndWithoutCatalogue(cleric, catalogue));
    Print("Abilities() of a level-20 wizard, 60 book spells", WithAndWithoutCatalogue(wizard, catalogue));
    Print("Abilities() of a monster, 4 spell lines", monster);
    // A list that lost its spells would make the figures meaningless.
    return monster.abilities == monster.baselineAbilities + 13 ? 0 : 1;
}
