#pragma once

#include "engine/Camera.h"
#include "engine/ObjectHandle.h"
#include "engine/SceneObject.h"
#include "engine/Vector.h"
#include "util/CallbackList.h"

#include <optional>

namespace talemoot {

class Entity;

// The board seen from the active entity's eyes: while shown, the main camera is a perspective
// camera standing at the entity's eye level every frame, and a drag looks around. It starts
// hidden; the action bar's cancel hides it again.
class FirstPersonView : public engine::SceneObject {
public:
    FirstPersonView();
    ~FirstPersonView() override;

    // Shows the first view found, hidden ones included, when there is an active entity.
    static void Show();
    void Done();

    // Degrees per pixel of drag.
    float lookSensitivity = 0.2f;
    // Hidden while the view shows.
    engine::SceneObject* compass = nullptr;
    engine::Vector3 cameraStartPos{0, 0, 0};
    engine::Quaternion cameraStartRot{1, 0, 0, 0};
    // Pitch (positive looks down), yaw (positive turns right) and roll, in degrees.
    engine::Vector3 rotation{0, 0, 0};
    std::optional<engine::Vector2> lastMousePosition;
    engine::ObjectHandle<Entity> activeEntity;

protected:
    void Awake() override;
    void Update() override;
    void ActiveChanged() override;

private:
    void Shown();
    void Hidden();
    void ActiveEntityChanged();

    CallbackList<>::Token activeEntityToken = 0;
    bool subscribed = false;
    // Whether the camera was taken over, so a hide without a show gives nothing back.
    bool cameraTaken = false;
};

} // namespace talemoot
