/*
 * Steers the cameras by way of one horizontal ground plane under each of them. Configure records a
 * start pose per camera, and that pose also fixes the height of its plane, so moving or tilting a
 * camera later leaves its ground where it was. Pointer and view-centre queries cast a ray onto the
 * plane, and zooming about the pointer, the pan limit and ResetOrbit build on the points they
 * return. A ray that misses is logged and yields the world origin. The contents that the pan limit
 * measures against come from the model and map managers for the main camera, and from functions
 * given to SetThings for the others.
 */
#include "board/CameraManager.h"

#include "board/BoardContent.h"
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "engine/PointerSnapshot.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "sync/ErrorLogger.h"
#include "util/Units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <set>
#include <string>

namespace talemoot {
namespace {

// The item views look down at an angle; the board starts straight down, north up, the view it
// opens with and that a reset of its orbit returns to.
constexpr float startPitch = 60;
constexpr float mainStartPitch = 90;
// The item views' cameras stand this far apart and away from the board, each over its own floor.
constexpr float viewSpacing = 1000;

std::string VectorText(engine::Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Leaves height out, so that a tall or raised thing is no farther from the focus than a flat one
// on the same spot.
float Horizontal(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(engine::Vector2{a.x - b.x, a.z - b.z});
}

} // namespace

CameraManager::CameraManager()
    : SceneObject("CameraManager")
    , cameras{&containerCamera, &mainCamera,    &inventoryCamera,
              &paletteCamera,   &mapEditCamera, &previewCamera} {
    for (engine::Camera* camera : cameras) {
        camera->orthographic = true;
        // The item views also show the things held out of the board's sight.
        camera->layers = {"Default", "Entities", "offScreenEntities"};
    }
    mainCamera.layers = {"Default", "Entities"};
    // Only the main camera is up from the start; the views switch theirs on while they show.
    for (engine::Camera* camera :
         {&paletteCamera, &inventoryCamera, &containerCamera, &mapEditCamera, &previewCamera}) {
        camera->active = false;
    }
    // Default tuning gives every camera a start pose and a zoom at once; the queries and resets
    // below look these up. A later Configure overwrites them.
    Configure(BoardContent{});
}

// May run again at any time, but it puts every camera back to its start pose and default zoom, so
// the current view is lost.
void CameraManager::Configure(const BoardContent& content) {
    const BoardContent::CameraTuning& tuning = content.camera;
    maxZoom = tuning.maxZoom;
    minZoom = tuning.minZoom;
    defaultZoomMain = tuning.defaultZoomMain;
    defaultZoomOther = tuning.defaultZoomOther;
    scrollSpeed = tuning.scrollSpeed;
    cameraHeight = tuning.cameraHeight;
    orbitSpeed = tuning.orbitSpeed;
    cameraDistance = tuning.cameraDistance;
    // Each camera stands cameraHeight over its floor, looking down at its start pitch; the main
    // camera's floor is the board, at height 0.
    float offset = 0;
    // The order here decides where each view stands: the main camera at x 0, the palette at 1000,
    // and so on up to the preview at 5000. It is separate from the order of the cameras array,
    // which decides precedence under the pointer.
    for (engine::Camera* camera :
         {&mainCamera, &paletteCamera, &inventoryCamera, &containerCamera, &mapEditCamera, &previewCamera}) {
        const float pitch = camera == &mainCamera ? mainStartPitch : startPitch;
        // Moves the camera back so that its tilted centre ray meets the floor at z 0. With a
        // height of 20 and a pitch of 60 this is 20 / 1.732, about 11.5. Straight down needs no
        // step back, and the tangent has no usable value at 90.
        const float back = pitch == 90 ? 0 : cameraHeight / std::tan(pitch * std::numbers::pi_v<float> / 180);
        Place(*camera, {offset, cameraHeight, -back}, pitch);
        offset += viewSpacing;
    }
    // Has to follow the loop and the tuning values, since it copies the start poses and default
    // zooms into the cameras.
    ResetCameras();
}

// Sets the live pose and the start pose together. The start height matters beyond resets, because
// GroundHeight subtracts cameraHeight from it.
void CameraManager::Place(engine::Camera& camera, engine::Vector3 position, float pitch) {
    camera.position = position;
    camera.rotation = engine::EulerRotation({pitch, 0, 0});
    startPositions[&camera] = position;
    startRotations[&camera] = camera.rotation;
}

// Replaces what was set for this camera before. The function is called anew on each query, so
// whatever it refers to must live as long as it stays registered; an empty function counts as no
// view.
void CameraManager::SetThings(const engine::Camera& camera, ThingPositions positions) {
    things[&camera] = std::move(positions);
}

bool CameraManager::CameraUnderScreenPositon(const engine::Camera& camera, engine::Vector2 position) {
    return camera.ContainsScreenPoint(position);
}

// With two or more touches the mean of them all stands for the pointer, so a pinch zooms about its
// middle: touches at (100, 200) and (300, 400) give (200, 300).
engine::Vector2 CameraManager::PointerScreenPosition() {
    const engine::PointerSnapshot& pointer = engine::PointerSnapshot::Current();
    if (pointer.touches.size() > 1) {
        engine::Vector2 sum{0, 0};
        for (const engine::PointerSnapshot::Touch& touch : pointer.touches) {
            sum += touch.position;
        }
        return sum / static_cast<float>(pointer.touches.size());
    }
    return pointer.position;
}

// The first active camera in the order of the array wins where views overlap; null means the
// pointer is over none. This goes by the plain pointer position, not by the mean of the touches.
engine::Camera* CameraManager::GetCameraUnderMouse() {
    const engine::Vector2 position = engine::PointerSnapshot::Current().position;
    for (engine::Camera* camera : cameras) {
        if (camera->active && CameraUnderScreenPositon(*camera, position)) {
            return camera;
        }
    }
    return nullptr;
}

// Reads the start height and not the current one, because focusing and orbiting change a camera's
// height while its ground must stay put. A camera without a start pose is taken to stand
// cameraHeight above its ground right now.
float CameraManager::GroundHeight(const engine::Camera& camera) const {
    const auto start = startPositions.find(&camera);
    return (start != startPositions.end() ? start->second.y : camera.position.y) - cameraHeight;
}

engine::Plane CameraManager::HorizonFor(const engine::Camera& camera) const {
    return engine::Plane::Through({0, 1, 0}, {0, GroundHeight(camera), 0});
}

std::optional<engine::Vector3> CameraManager::GroundPoint(const engine::Camera& camera,
                                                          engine::Vector2 screen) const {
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    if (const std::optional<float> enter = HorizonFor(camera).Raycast(ray)) {
        return ray.GetPoint(*enter);
    }
    return std::nullopt;
}

// A null camera and a ray that misses the ground both give the origin, which a caller cannot tell
// from a true hit there; the log is the only sign.
engine::Vector3 CameraManager::MouseWorldPosition(const engine::Camera* camera) const {
    if (camera == nullptr) {
        ErrorLogger::Log("camera was null", false);
        return {0, 0, 0};
    }
    const engine::Vector2 screen = PointerScreenPosition();
    if (const std::optional<engine::Vector3> point = GroundPoint(*camera, screen)) {
        return *point;
    }
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    ErrorLogger::Log("camera ray doesn't hit horizon: centerRay" + VectorText(ray.origin) + " " +
                         VectorText(ray.direction),
                     false);
    return {0, 0, 0};
}

// Gives the ground point under the pointer. When no camera is there, the height of -9000 sets the
// result apart from a point on a floor at height 0.
engine::Vector3 CameraManager::CameraUnderWorldPositon() {
    const engine::Camera* camera = GetCameraUnderMouse();
    return camera != nullptr ? MouseWorldPosition(camera) : engine::Vector3{0, -9000, 0};
}

engine::Vector3 CameraManager::CameraFocusWorldPosition(const engine::Camera* camera) const {
    if (camera == nullptr) {
        ErrorLogger::Log("camera was null", false);
        return {0, 0, 0};
    }
    if (const std::optional<engine::Vector3> point =
            GroundPoint(*camera, camera->ViewportToScreenPoint(CenterPoint()))) {
        return *point;
    }
    ErrorLogger::Log("camera ray doesn't hit horizon", false);
    return {0, 0, 0};
}

// Steps back from the point along the view direction, which puts the point at the centre of the
// view. Looking straight down with a distance of 20, the point (5, 0, 5) puts the camera at (5,
// 20, 5). The distance does not change the scale, since the cameras are orthographic.
void CameraManager::FocusOn(engine::Camera& camera, engine::Vector3 point) {
    camera.position = point - camera.Forward() * cameraDistance;
}

void CameraManager::FocusOn(engine::Camera& camera, engine::Vector2Int square) {
    FocusOn(camera, engine::Vector3{static_cast<float>(square.x) * Units::m2ftConvert, 0,
                                    static_cast<float>(square.y) * Units::m2ftConvert});
}

// An entity that is not visible is followed only when the game master forces it; otherwise the
// camera stays put and reveals nothing. Things that are no Entity, such as map tiles, skip that
// check.
void CameraManager::FocusOn(engine::Camera& camera, const GenericEntity& genericEntity, bool force) {
    const bool gmMode = PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
    if (const auto* entity = dynamic_cast<const Entity*>(&genericEntity); entity && !entity->IsVisible()) {
        if (!(gmMode && force)) {
            return;
        }
        // The entity's map is loaded before its centre is read below, so that the camera does not
        // end up over a different map.
        if (!entity->InVisibleMap() && MapManager::instance != nullptr) {
            MapManager::instance->Load(entity->MapId());
        }
    }
    // Unforced focusing leaves the main camera alone while the game master edits the palette or
    // the map. The other cameras still move.
    if (&camera == &mainCamera && gmMode && !force && (PaletteEditing::editing || MapEditing::editing)) {
        return;
    }
    FocusOn(camera, genericEntity.VerticalCenter());
}

void CameraManager::CenterCamera() {
    if (MapManager::instance != nullptr) {
        FocusOn(mainCamera, MapManager::instance->MapCenter());
    }
}

// A smaller size shows less of the ground, so minZoom is the closest view. It must not exceed
// maxZoom, as std::clamp requires. A NaN would pass through the clamp, which is why the callers in
// this class filter their factors first.
void CameraManager::SetZoom(engine::Camera& camera, float zoom) {
    camera.orthographicSize = std::clamp(zoom, minZoom, maxZoom);
}

void CameraManager::Zoom(float scrollAmount) {
    if (engine::Camera* camera = GetCameraUnderMouse()) {
        Zoom(scrollAmount, *camera, true, true);
    }
}

void CameraManager::Zoom(float scrollAmount, engine::Camera& camera, bool recenter, bool checkOutOfRange) {
    // Zoom steps multiply: with a scrollSpeed of 0.1, a scroll of 2 gives 1.2 and takes a size of
    // 6 to 7.2, while a negative scroll moves in.
    const float factor = 1 + scrollSpeed * scrollAmount;
    // A factor that is not a number or not above 0 would flip or lose the view.
    if (!std::isfinite(factor) || factor <= 0) {
        return;
    }
    const engine::Vector3 before = recenter ? MouseWorldPosition(&camera) : engine::Vector3{};
    SetZoom(camera, factor * camera.orthographicSize);
    if (recenter) {
        const engine::Vector3 after = MouseWorldPosition(&camera);
        // The new size puts a different ground point under the pointer; shifting the camera by the
        // difference brings the old one back there. Both points lie on the same plane, so the
        // camera's height does not change.
        camera.position += before - after;
    }
    // Comes last because the allowed distance depends on the new size, and the focus on the
    // shifted position.
    if (checkOutOfRange) {
        CheckCameraOutOfRange(&camera);
    }
}

void CameraManager::ZoomPercent(float percent) {
    if (engine::Camera* camera = GetCameraUnderMouse()) {
        ZoomPercent(percent, *camera);
    }
}

// The value is a plain factor, not a number out of 100: 0.5 halves the size. Unlike Zoom, this
// neither holds the point under the pointer nor applies the pan limit.
void CameraManager::ZoomPercent(float percent, engine::Camera& camera) {
    if (!std::isfinite(percent) || percent <= 0) {
        return;
    }
    SetZoom(camera, camera.orthographicSize * percent);
}

// Half the view's size, but at least 1, so that a close view keeps some room to pan: size 6 allows
// 3, size 1 allows 1.
float CameraManager::MaxDistance(const engine::Camera& camera) {
    return std::max(0.5f * camera.orthographicSize, 1.0f);
}

std::vector<engine::Vector3> CameraManager::ComponentsVisibleForCamera(const engine::Camera& camera) const {
    std::vector<engine::Vector3> found;
    if (&camera == &mainCamera) {
        // An entity standing on a tile's spot counts once; the order found is kept.
        std::set<std::array<float, 3>> seen;
        const auto add = [&found, &seen](engine::Vector3 point) {
            if (seen.insert({point.x, point.y, point.z}).second) {
                found.push_back(point);
            }
        };
        if (ModelManager::instance != nullptr) {
            for (const Entity* entity : ModelManager::instance->All()) {
                // Only top-level entities count; one with a parent does not hold the view by
                // itself.
                if (entity->ActiveInHierarchy() && entity->Parent() == nullptr) {
                    add(entity->Position());
                }
            }
        }
        if (MapManager::instance != nullptr) {
            for (const MapPiece* piece : MapManager::instance->CurrentPieces()) {
                if (piece->ActiveInHierarchy()) {
                    add(piece->Position());
                }
            }
        }
        return found;
    }
    if (const auto view = things.find(&camera); view != things.end() && view->second) {
        return view->second();
    }
    if (&camera == &previewCamera) {
        ErrorLogger::Log("TODO - dont' know how to get components for camera: " + camera.Name(), false);
    }
    return found;
}

// Gives a result only when the view has strayed from everything. With a limit of 3, things at 7
// and 5 give the one at 5, but a further thing at 2 gives none. An empty view gives none too, so
// it sets no pan limit.
std::optional<engine::Vector3> CameraManager::GetClosestComponent(const engine::Camera& camera,
                                                                  float maxDistance) const {
    const engine::Vector3 focus = CameraFocusWorldPosition(&camera);
    std::optional<engine::Vector3> closest;
    float closestDistance = 0;
    for (const engine::Vector3& thing : ComponentsVisibleForCamera(camera)) {
        const float distance = Horizontal(thing, focus);
        if (distance <= maxDistance) {
            return std::nullopt;
        }
        if (!closest || distance < closestDistance) {
            closest = thing;
            closestDistance = distance;
        }
    }
    return closest;
}

void CameraManager::CheckCameraOutOfRange(engine::Camera* camera) {
    if (camera == nullptr) {
        return;
    }
    const float maxDistance = MaxDistance(*camera);
    const std::optional<engine::Vector3> closest = GetClosestComponent(*camera, maxDistance);
    if (!closest) {
        return;
    }
    const engine::Vector3 focus = CameraFocusWorldPosition(camera);
    const engine::Vector3 d{closest->x - focus.x, 0, closest->z - focus.z};
    const float length = glm::length(d);
    // Moves along the ground just far enough to bring the thing to the limit: at a distance of 5
    // with a limit of 3 the camera moves 2. The length is above the limit, which is at least 1, so
    // the division never meets 0.
    camera->position += d / length * (length - maxDistance);
}

void CameraManager::Orbit(engine::Camera& camera, engine::Vector3 point, engine::Vector2 amount) {
    // Read above a half turn as negative: a view tilted up reads 350, not a steep 350.
    const float pitch = engine::SignedAngle(engine::EulerAngles(camera.rotation).x);
    // Keeps the resulting pitch between 5 and 85. From 60, a drag worth 50 is cut to 25; from the
    // straight-down 90 the bounds are -85 to -5, so any orbit tilts the view to 85 or less.
    const float tilt = std::clamp(orbitSpeed * amount.y, 5 - pitch, 85 - pitch);
    // The clamp bounds an infinite amount but lets a NaN through, which would ruin the camera's
    // pose.
    if (std::isfinite(tilt)) {
        camera.RotateAround(point, camera.Right(), tilt);
    }
    const float turn = orbitSpeed * amount.x;
    if (std::isfinite(turn)) {
        camera.RotateAround(point, {0, 1, 0}, turn);
    }
}

// Turns about the centre of the view by the angle as given, without orbitSpeed.
void CameraManager::Orbit(engine::Camera& camera, float xAmount) {
    if (std::isfinite(xAmount)) {
        camera.RotateAround(CameraFocusWorldPosition(&camera), {0, 1, 0}, xAmount);
    }
}

void CameraManager::ResetOrbit() {
    // Read before the pose is reset, or the view would jump back to the start point. The rotation
    // must then be restored before FocusOn, which steps back along it. The zoom is kept.
    const engine::Vector3 focus = CameraFocusWorldPosition(&mainCamera);
    mainCamera.rotation = startRotations[&mainCamera];
    mainCamera.position = startPositions[&mainCamera];
    FocusOn(mainCamera, focus);
}

// Meant for cameras that Place has set up: for another one, the lookups would add default entries
// to both maps, and GroundHeight would then use them.
void CameraManager::ResetCamera(engine::Camera& camera) {
    camera.orthographicSize = &camera == &mainCamera ? defaultZoomMain : defaultZoomOther;
    camera.position = startPositions[&camera];
    camera.rotation = startRotations[&camera];
}

void CameraManager::ResetCameras() {
    for (engine::Camera* camera : cameras) {
        ResetCamera(*camera);
    }
}

} // namespace talemoot
