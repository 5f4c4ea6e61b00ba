/*
 * Moves the main camera to the active entity's eyes and gives it back afterwards. Showing and
 * hiding both go through the object's active flag: ActiveChanged runs Shown, which saves the
 * camera and takes it over, or Hidden, which restores it. In between, Update places the camera at
 * the entity and turns drags into rotation. The view ends through Done, called by the action bar,
 * by a change of the active entity, or by Update when the entity is gone.
 */
#include "screens/play/FirstPersonView.h"

#include "board/CameraManager.h"
#include "engine/PointerSnapshot.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "screens/common/ConfirmedActionView.h"
#include "screens/common/FlashView.h"

#include <algorithm>

namespace talemoot {
namespace {

constexpr const char* noCharacter = "Cannot enable first person, no character selected.";

// A held mouse button or at least one finger counts as a press.
bool PointerDown() {
    const engine::PointerSnapshot& pointer = engine::PointerSnapshot::Current();
    return pointer.primaryDown || !pointer.touches.empty();
}

} // namespace

FirstPersonView::FirstPersonView()
    : SceneObject("FirstPersonView") {
    SetActive(false);
}

FirstPersonView::~FirstPersonView() {
    // The callback captures this object, so it must not outlive it. The flag tells whether there
    // is a token to remove, as the token's own start value of 0 does not.
    if (subscribed && PlayManager::instance) {
        PlayManager::instance->activeEntityChangedCallbacks.Remove(activeEntityToken);
    }
}

void FirstPersonView::Awake() {
    if (PlayManager::instance) {
        activeEntityToken =
            PlayManager::instance->activeEntityChangedCallbacks.Add([this] { ActiveEntityChanged(); });
        subscribed = true;
    }
}

void FirstPersonView::Show() {
    engine::Scene* scene = engine::Scene::current;
    // If the scene holds several views, the first one found is used.
    const std::vector<FirstPersonView*> views =
        scene ? scene->FindAll<FirstPersonView>() : std::vector<FirstPersonView*>{};
    if (views.empty()) {
        FlashView::Flash("No first person view found.");
        return;
    }
    if (PlayManager::instance && PlayManager::instance->activeEntity) {
        views.front()->SetActive(true);
    } else {
        FlashView::Flash(noCharacter);
    }
}

void FirstPersonView::Done() {
    SetActive(false);
}

void FirstPersonView::ActiveEntityChanged() {
    // The subscription lasts as long as the object, so changes also arrive while the view is
    // hidden and are ignored then.
    if (ActiveSelf()) {
        FlashView::Flash("Active entity changed.");
        Done();
    }
}

void FirstPersonView::ActiveChanged() {
    if (ActiveSelf()) {
        Shown();
    } else {
        Hidden();
    }
}

void FirstPersonView::Shown() {
    Entity* entity = PlayManager::instance ? PlayManager::instance->activeEntity : nullptr;
    CameraManager* cameras = CameraManager::instance;
    // Checked here as well as in Show, because the view can also be activated directly. Leaving
    // before cameraTaken is set means the hide that follows restores nothing.
    if (entity == nullptr || cameras == nullptr) {
        FlashView::Flash(noCharacter);
        SetActive(false);
        return;
    }
    activeEntity = engine::ObjectHandle<Entity>(entity);
    engine::Camera& camera = cameras->mainCamera;
    camera.orthographic = false;
    camera.background = engine::CameraBackground::sky;
    // Position and rotation are saved before either is overwritten; the position itself first
    // changes in Update.
    cameraStartPos = camera.position;
    cameraStartRot = camera.rotation;
    // The entity's angle becomes the yaw, with pitch and roll at zero: an entity at 90 starts with
    // a level view turned by 90 degrees.
    camera.rotation = engine::EulerRotation({0, static_cast<float>(entity->Angle()), 0});
    cameraTaken = true;
    lastMousePosition.reset();
    entity->Hide();
    if (ConfirmedActionView* bar = ConfirmedActionView::instance) {
        bar->Show("First Person", [this] { Done(); });
    }
    if (compass) {
        compass->SetActive(false);
    }
}

void FirstPersonView::Hidden() {
    CameraManager* cameras = CameraManager::instance;
    // Without this check, a refused show would move the camera to start values that were never
    // saved.
    if (!cameraTaken || cameras == nullptr) {
        return;
    }
    cameraTaken = false;
    lastMousePosition.reset();
    engine::Camera& camera = cameras->mainCamera;
    camera.position = cameraStartPos;
    camera.rotation = cameraStartRot;
    camera.orthographic = true;
    camera.background = engine::CameraBackground::plainColour;
    // The handle yields null once the entity is gone; the camera then focuses on the origin.
    // Focusing comes after the restore, so it works from the saved view and not from eye level.
    if (Entity* entity = activeEntity.Get()) {
        cameras->FocusOn(*entity, false);
        entity->Show();
    } else {
        cameras->FocusOn(engine::Vector3{0, 0, 0});
    }
    activeEntity = {};
    // The bar is shared. It is hidden only while it still carries the text Shown gave it, so
    // another action's bar stays up.
    if (ConfirmedActionView* bar = ConfirmedActionView::instance;
        bar && bar->ActionText() == "First Person") {
        bar->Hide();
    }
    if (compass) {
        compass->SetActive(true);
    }
}

void FirstPersonView::Update() {
    CameraManager* cameras = CameraManager::instance;
    Entity* entity = activeEntity.Get();
    if (entity == nullptr || cameras == nullptr) {
        if (ConfirmedActionView* bar = ConfirmedActionView::instance) {
            bar->CancelClick();
        }
        // Called in any case, since there may be no bar to cancel through.
        Done();
        return;
    }
    engine::Camera& camera = cameras->mainCamera;
    camera.position = entity->Position() + engine::Vector3{0, entity->EyeLevel(), 0};
    if (!PointerDown()) {
        // Forgotten on release; otherwise the next press would turn the view by the whole distance
        // from the old spot.
        lastMousePosition.reset();
        return;
    }
    // The first finger takes precedence over the mouse position.
    const engine::Vector2 pointer = engine::PointerSnapshot::Current().touches.empty()
                                        ? engine::PointerSnapshot::Current().position
                                        : engine::PointerSnapshot::Current().touches.front().position;
    // The first frame of a press only records where the drag starts, so the view does not turn
    // until the next frame.
    if (!lastMousePosition) {
        lastMousePosition = pointer;
        // Angles above a half turn are negative: ten degrees up is -10, not 350.
        const engine::Vector3 angles = engine::EulerAngles(camera.rotation);
        // The signed pitch matters for the clamp below: 350 would be cut to 90 and throw a
        // slightly raised view straight down.
        rotation = {engine::SignedAngle(angles.x), angles.y, angles.z};
        return;
    }
    // Screen y grows downwards here: dragging towards the top of the screen is a negative d.y,
    // which tilts the view down (the pitch grows).
    const engine::Vector2 d = pointer - *lastMousePosition;
    // At 0.2 degrees per pixel, moving by (10, -50) adds 10 to the pitch and takes 2 from the yaw.
    // The pitch stops at straight up or down, while the yaw runs on freely.
    rotation.x = std::clamp(rotation.x - d.y * lookSensitivity, -90.0f, 90.0f);
    rotation.y -= d.x * lookSensitivity;
    camera.rotation = engine::EulerRotation(rotation);
    lastMousePosition = pointer;
}

} // namespace talemoot
