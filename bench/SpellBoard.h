/*
 * Sets up a scene in which spell work can be timed: the member initialisers create the managers
 * and the hero, the constructor body then fills the hero in and registers it, and Goblins adds
 * targets on request. Goblins can be called repeatedly, and the ids keep counting across calls.
 */
#pragma once

#include "ReportingScene.h"
#include "board/AnimationManager.h"
#include "board/ModelManager.h"
#include "platform/ContentFolder.h"
#include "rules/CharacterClassManager.h"
#include "rules/ClassLevel.h"
#include "rules/PlayerCharacter.h"
#include "spells/SpellContent.h"
#include "spells/SpellManager.h"
#include "support/TestCreature.h"
#include "sync/ChangeData.h"
#include "util/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace talemoot::bench {

// The build's spell catalogue and Hero, an evocation wizard 5 of the given Intelligence, on a
// board of goblins in rows of 25 from (10, 10).
struct SpellBoard {
    explicit SpellBoard(int32_t intelligence) {
        hero.id = "100000001";
        hero.SetName("Hero");
        hero.mapId = "0";
        hero.intelligence = intelligence;
        ClassLevel wizard(*CharacterClassManager::wizard());
        wizard.SetLevel(5);
        wizard.variables.Set("Arcane Tradition", "Evocation");
        hero.classLevels.push_back(std::move(wizard));
        hero.UpdateProperties(ChangeData());
        models.Register(hero);
    }

    // That many more goblins of those hit points, each with its own id.
    std::vector<Character*> Goblins(int32_t count, int32_t hp) {
        std::vector<Character*> made;
        for (int32_t i = 0; i < count; ++i) {
            auto& goblin = reporting.scene.Create<testing::TestCreature>("Goblin " + NumberText::Format(i));
            // With placed at 0, a call for three gives 200000000 to 200000002 and the next call
            // starts at 200000003, clear of the hero's id.
            goblin.id = NumberText::Format(static_cast<int64_t>(200000000 + placed++));
            goblin.mapId = "0";
            goblin.hp = goblin.newHp = goblin.hpMax = hp;
            // Counted from i, not placed, so each call starts again at (10, 10); i = 27 gives (12,
            // 11).
            goblin.SetPositionInt({10 + i % 25, 10 + i / 25});
            models.Register(goblin);
            made.push_back(&goblin);
        }
        return made;
    }

    std::size_t placed = 0;
    // Has to stay above the references below: members are initialised in declaration order, and
    // each of those creates its object in this scene.
    ReportingScene reporting;
    ModelManager& models = reporting.scene.Create<ModelManager>();
    AnimationManager& animations = reporting.scene.Create<AnimationManager>();
    CharacterClassManager& classes = reporting.scene.Create<CharacterClassManager>();
    SpellManager& spells = reporting.scene.Create<SpellManager>(
        SpellContent::Load(platform::ContentFolder() / "spells.json").spells);
    PlayerCharacter& hero = reporting.scene.Create<PlayerCharacter>("Hero");
};

} // namespace talemoot::bench
