#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <string>

namespace talemoot {

class Entity;

// One camera of the board. The engine does not place cameras yet, so what a camera shows is
// the entity it was last centred on.
struct BoardCamera {
    std::string focusedEntityId;
};

// Owns and moves the cameras that draw the board.
class CameraManager : public engine::SceneObject, public engine::Singleton<CameraManager> {
public:
    CameraManager()
        : SceneObject("CameraManager") {}

    // Centres the camera on the entity. One the viewer cannot see only for a GM, with force.
    void FocusOn(BoardCamera& camera, const Entity& entity, bool force);

    BoardCamera mainCamera;
};

} // namespace talemoot
