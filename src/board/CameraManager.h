#pragma once

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class GenericEntity;
struct BoardContent;

// Owns and moves the six cameras that draw the board and the item views: finds the camera under
// the pointer, turns the pointer into a point on a camera's ground plane, focuses, zooms, keeps
// each camera near what it shows, orbits, and puts the cameras back where they started.
class CameraManager : public engine::SceneObject, public engine::Singleton<CameraManager> {
public:
    // What a view's camera shows, for the pan limit: the positions of the view's contents.
    using ThingPositions = std::function<std::vector<engine::Vector3>()>;

    CameraManager();

    // The tuning values that board.json sets.
    void Configure(const BoardContent& content);

    engine::Camera* GetCameraUnderMouse();
    static bool CameraUnderScreenPositon(const engine::Camera& camera, engine::Vector2 position);
    float GroundHeight(const engine::Camera& camera) const;
    engine::Plane HorizonFor(const engine::Camera& camera) const;
    engine::Vector3 MouseWorldPosition(const engine::Camera* camera) const;
    engine::Vector3 CameraUnderWorldPositon();
    engine::Vector3 CameraFocusWorldPosition(const engine::Camera* camera) const;
    static engine::Vector2 CenterPoint() { return {0.5f, 0.5f}; }

    // Each keeps the camera's rotation.
    void FocusOn(engine::Camera& camera, engine::Vector3 point);
    // The square's lower-left corner.
    void FocusOn(engine::Camera& camera, engine::Vector2Int square);
    void FocusOn(engine::Camera& camera, const GenericEntity& entity, bool force);
    void FocusOn(engine::Vector3 point) { FocusOn(mainCamera, point); }
    void FocusOn(engine::Vector2Int square) { FocusOn(mainCamera, square); }
    void FocusOn(const GenericEntity& entity, bool force) { FocusOn(mainCamera, entity, force); }
    // The main camera on the shown map's centre square.
    void CenterCamera();

    void Zoom(float scrollAmount);
    void Zoom(float scrollAmount, engine::Camera& camera, bool recenter, bool checkOutOfRange);
    void ZoomPercent(float percent);
    void ZoomPercent(float percent, engine::Camera& camera);
    void SetZoom(engine::Camera& camera, float zoom);

    void CheckCameraOutOfRange() { CheckCameraOutOfRange(&mainCamera); }
    void CheckCameraOutOfRange(engine::Camera* camera);
    static float MaxDistance(const engine::Camera& camera);
    std::vector<engine::Vector3> ComponentsVisibleForCamera(const engine::Camera& camera) const;
    std::optional<engine::Vector3> GetClosestComponent(const engine::Camera& camera, float maxDistance) const;

    void Orbit(engine::Vector3 point, engine::Vector2 amount) { Orbit(mainCamera, point, amount); }
    void Orbit(engine::Camera& camera, engine::Vector3 point, engine::Vector2 amount);
    void Orbit(engine::Camera& camera, float xAmount);
    void ResetOrbit();
    void ResetCamera(engine::Camera& camera);
    void ResetCameras();

    // The item views tell what their camera shows; a camera without a view shows nothing.
    void SetThings(const engine::Camera& camera, ThingPositions positions);

    float maxZoom = 20;
    float minZoom = 1;
    float defaultZoomMain = 6;
    float defaultZoomOther = 3;
    float scrollSpeed = 0.1f;
    float cameraHeight = 0;
    float orbitSpeed = 0.25f;
    float cameraDistance = 20;
    // Set when the user's gestures move a camera; whoever fits the board to the screen gives way.
    bool movedByHand = false;

    engine::Camera mainCamera{"Main Camera"};
    engine::Camera paletteCamera{"Palette Camera"};
    engine::Camera inventoryCamera{"Inventory Camera"};
    engine::Camera containerCamera{"Container Camera"};
    engine::Camera mapEditCamera{"Map Edit Camera"};
    engine::Camera previewCamera{"Preview Camera"};
    // In precedence under the pointer.
    std::array<engine::Camera*, 6> cameras;
    std::map<const engine::Camera*, engine::Vector3> startPositions;
    std::map<const engine::Camera*, engine::Quaternion> startRotations;

private:
    // Where a camera starts: its pose and its ground plane's height below it.
    void Place(engine::Camera& camera, engine::Vector3 position, float pitch);
    // The ground point under the screen point, or none with the warning of a miss.
    std::optional<engine::Vector3> GroundPoint(const engine::Camera& camera, engine::Vector2 screen) const;
    static engine::Vector2 PointerScreenPosition();

    std::map<const engine::Camera*, ThingPositions> things;
};

} // namespace talemoot
