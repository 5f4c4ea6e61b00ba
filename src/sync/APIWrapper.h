#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/Player.h"

#include <optional>

namespace talemoot {

// The client of the game server.
class APIWrapper : public engine::SceneObject, public engine::Singleton<APIWrapper> {
public:
    APIWrapper()
        : SceneObject("APIWrapper") {}

    // The signed-in player; none while signed out.
    std::optional<Player> currentPlayer;
};

} // namespace talemoot
