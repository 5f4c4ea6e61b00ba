#pragma once

#include "board/CameraManager.h"
#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "play/EffectManager.h"
#include "play/Indicator.h"
#include "play/PlayManager.h"
#include "play/TargetSelector.h"
#include "play/TurnManager.h"
#include "support/FakeServerPorts.h"
#include "support/TestCreature.h"
#include "sync/APIWrapper.h"
#include "sync/Game.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace talemoot::testing {

// A game open on a scene, with the objects that play reads: the server client signed in as
// the GM viewing as themself, the entity registry, the cameras, the turn keeper and the live
// effects.
class OpenGame {
public:
    // Makes the entity registry; a test may give one of its own kind.
    using MakeModels = std::function<ModelManager&(engine::Scene&)>;

    explicit OpenGame(engine::Scene& scene, const MakeModels& makeModels = {});

    // A creature on the board, registered under the id.
    TestCreature& Place(const std::string& id, std::optional<Player> owner);
    // Signs in as the player, viewing as themself.
    void SignInAs(const Player& player);

    Player gm{"gm-1", "Gwen"};
    Player ann{"p-ann", "Ann"};
    Player bob{"p-bob", "Bob"};

    engine::Scene& scene;
    FakeServerPorts ports;
    APIWrapper& api;
    ModelManager& models;
    CameraManager& cameras;
    Indicator& activeIndicator;
    Indicator& turnIndicator;
    PlayManager& play;
    TurnManager& turns;
    EffectManager& effects;
    std::shared_ptr<Game> game;
    // The targeting tool, hidden until an ability is aimed.
    TargetSelector& targeting;
};

} // namespace talemoot::testing
