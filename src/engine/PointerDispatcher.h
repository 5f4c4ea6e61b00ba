#pragma once

#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/ObjectHandle.h"
#include "engine/PointerEvent.h"
#include "engine/PointerSnapshot.h"
#include "engine/SceneObject.h"

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace talemoot::engine {

class Scene;

// What takes the pointer's events when it is the first thing on the ray under the pointer.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
};

// How far along the ray it enters the box; none when it misses or the box lies behind it.
std::optional<float> RayHitsBounds(const Ray& ray, const Bounds& box);

struct RaycastHit {
    SceneObject* object = nullptr;
    float distance = 0;
};

// The nearest enabled collider on the ray among the active objects of the layers the camera sees,
// of those the filter keeps (all without one); none when nothing is hit.
std::optional<RaycastHit> Raycast(const Scene& scene, const Camera& camera, const Ray& ray,
                                  const std::function<bool(const SceneObject&)>& keep = {});

// Turns each frame's pointer into events on the scene's pointer targets. A press that no widget
// covers goes to the first target on the ray from the camera under the pointer; moving further
// than dragThreshold pixels from the press begins a drag, a release without one is a tap, and a
// scroll goes to the target under the pointer. Presses within multiClickTime seconds of the last,
// and within dragThreshold pixels of it, count up.
class PointerDispatcher {
public:
    static constexpr double multiClickTime = 0.3;

    // One frame: each of the snapshot's pending states in turn, then the snapshot itself. While a
    // pending state's events are told, the snapshot stands as it stood then, for the targets that
    // read the pointer. The snapshot's click count and the first touch's tap count are set here.
    void Frame(const Scene& scene, PointerSnapshot& snapshot, double now);
    // The object of the first target on the ray through the screen point, from the first active
    // camera whose viewport holds the point; only layers the camera sees count.
    SceneObject* TargetAt(const Scene& scene, Vector2 screen) const;

    float dragThreshold = 10;
    // In precedence order.
    std::vector<const Camera*> cameras;
    // Whether a widget covers the screen point; such a press reaches no target.
    std::function<bool(Vector2)> widgetCovers;

private:
    static PointerTarget* TargetOf(SceneObject* object);
    void Step(const Scene& scene, PointerSnapshot& snapshot, double now);
    PointerEvent EventOf(const PointerSnapshot& snapshot) const;

    // The pressed object is held by a handle: it may be deleted mid-press.
    ObjectHandle<SceneObject> pressed;
    bool down = false;
    bool dragging = false;
    Vector2 pressAt{0, 0};
    Vector2 lastPosition{0, 0};
    double lastPressTime = std::numeric_limits<double>::lowest();
    Vector2 lastPressAt{0, 0};
    int clickCount = 0;
};

} // namespace talemoot::engine
