#pragma once

#include "engine/Rect.h"
#include "engine/RectInt.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"

#include <string>

namespace talemoot {

class Entity;

// One camera of the board. The engine does not place cameras yet, so what a camera shows is
// the entity it was last centred on. It looks straight down at position, which is drawn at the
// centre of its viewport (screen pixels, y downwards), pixelsPerMetre pixels to a metre.
struct BoardCamera {
    // The screen pixel over a world point (x and z span the map; height does not move it).
    engine::Vector2 WorldToScreenPoint(const engine::Vector3& world) const;
    // Looks down on the square's lower-left corner, as close as lets the bounds grown by a square
    // fit the viewport: a centre rounded to a square is off the bounds' middle by half a square at
    // most, so every square of the bounds shows.
    void LookDownOn(engine::Vector2Int square, const engine::RectInt& bounds);

    std::string focusedEntityId;
    engine::Vector3 position{0, 0, 0};
    engine::Rect viewport;
    float pixelsPerMetre = 32;
};

// Owns and moves the cameras that draw the board.
class CameraManager : public engine::SceneObject, public engine::Singleton<CameraManager> {
public:
    CameraManager()
        : SceneObject("CameraManager") {}

    // Centres the camera on the entity. One the viewer cannot see only for a GM, with force.
    void FocusOn(BoardCamera& camera, const Entity& entity, bool force);
    // Centres the camera on a point of the scene.
    void FocusOn(BoardCamera& camera, engine::Vector3 point);
    // The main camera looks straight down on the map's centre square, north up, the whole map
    // in view.
    void CenterCamera(engine::Vector2Int mapCenter, const engine::RectInt& bounds);
    // Puts every camera back to its start; the cameras keep no start of their own yet, so this only
    // counts the resets.
    void ResetCameras() { ++resets; }
    int Resets() const { return resets; }
    // Brings the main camera back within the map's range; the camera has no range to keep yet.
    void CheckCameraOutOfRange() {}

    BoardCamera mainCamera;

private:
    int resets = 0;
};

} // namespace talemoot
