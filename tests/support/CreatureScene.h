#pragma once

#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "play/EffectManager.h"
#include "rules/PlayerCharacter.h"
#include "support/OpenGame.h"
#include "support/TestCreature.h"
#include "support/TestEnvironment.h"

#include <cstdint>
#include <string>

namespace talemoot::testing {

// An open game whose creatures stand on the start map, which is the current and shown map.
class CreatureScene {
public:
    CreatureScene() { env.Frames(1); }

    // A creature of the GM's on the square.
    TestCreature& Place(const std::string& id, engine::Vector2Int square = {0, 0}) {
        TestCreature& creature = open.Place(id, std::nullopt);
        creature.mapId = std::string(MapManager::startMapId);
        creature.SetPositionInt(square);
        return creature;
    }

    // A player character of the GM's, registered, with those hit points.
    PlayerCharacter& Hero(int32_t hpMax, int32_t hp) {
        PlayerCharacter& hero = env.scene.Create<PlayerCharacter>("Hero");
        hero.id = "100000009";
        open.models.Register(hero);
        hero.hpMax = hpMax;
        hero.hp = hero.newHp = hp;
        return hero;
    }

    TestEnvironment env;
    OpenGame open{env.scene};
    MapManager& maps{env.scene.Create<MapManager>()};
    LightingManager& lighting{env.scene.Create<LightingManager>()};
    EffectManager& effects{env.scene.Create<EffectManager>()};
};

} // namespace talemoot::testing
