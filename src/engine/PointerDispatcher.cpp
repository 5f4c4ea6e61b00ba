/*
 * Turns pointer states into calls on pointer targets by comparing each state with the one before.
 * A press picks an object by ray cast, and the drag, end and click calls that follow go to that
 * object's target wherever the pointer moves. States must come oldest first, since press, movement
 * and release are all told from what the previous step left behind. Ray casts test the world
 * bounds of colliders, not their exact shapes.
 */
#include "engine/PointerDispatcher.h"

#include "engine/Collider.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace talemoot::engine {

// Narrows the stretch of ray inside the box axis by axis. With x inside from 2 to 4 and y from 6
// to 10, enter 6 exceeds leave 4: a miss. As enter begins at 0, a start inside the box gives 0 and
// a box behind gives none.
std::optional<float> RayHitsBounds(const Ray& ray, const Bounds& box) {
    const Vector3 low = box.Min();
    const Vector3 high = box.Max();
    float enter = 0;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // Parallel to this pair of faces, the ray stays between them or outside for good; dividing
        // would give infinities or NaN.
        if (std::abs(direction) < 1e-12f) {
            if (origin < low[axis] || origin > high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (low[axis] - origin) / direction;
        float far = (high[axis] - origin) / direction;
        // A negative direction meets the high face first: from 5 along -1, faces 1 and 3 give 4
        // and 2, swapped to 2 and 4.
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    return enter;
}

// Climbs from the object itself through its parents, so a collider on a child serves a target
// above it. Null gives null.
PointerTarget* PointerDispatcher::TargetOf(SceneObject* object) {
    for (SceneObject* at = object; at != nullptr; at = at->Parent()) {
        if (auto* target = dynamic_cast<PointerTarget*>(at)) {
            return target;
        }
    }
    return nullptr;
}

std::optional<RaycastHit> Raycast(const Scene& scene, const Camera& camera, const Ray& ray,
                                  const std::function<bool(const SceneObject&)>& keep) {
    std::optional<RaycastHit> nearest;
    for (SceneObject* object : scene.FindAll<SceneObject>()) {
        if (!object->ActiveInHierarchy() || !camera.Sees(object->Layer())) {
            continue;
        }
        for (const Collider* collider : object->GetComponents<Collider>()) {
            if (!collider->enabled) {
                continue;
            }
            const std::optional<float> hit = RayHitsBounds(ray, collider->WorldBounds());
            // At equal distances the object found first stays. The filter is asked last, only
            // about hits that would win, and a rejected object doesn't hide those behind it.
            if (hit && (!nearest || *hit < nearest->distance) && (!keep || keep(*object))) {
                nearest = RaycastHit{object, *hit};
            }
        }
    }
    return nearest;
}

// Only the first matching camera is asked: when its ray hits nothing, later ones aren't tried. The
// result is the object hit, which may be a child of the target.
SceneObject* PointerDispatcher::TargetAt(const Scene& scene, Vector2 screen) const {
    const auto camera = std::find_if(cameras.begin(), cameras.end(), [screen](const Camera* each) {
        return each != nullptr && each->active && each->ContainsScreenPoint(screen);
    });
    if (camera == cameras.end()) {
        return nullptr;
    }
    const std::optional<RaycastHit> hit =
        Raycast(scene, **camera, (*camera)->ScreenPointToRay(screen), [](const SceneObject& object) {
            return TargetOf(const_cast<SceneObject*>(&object)) != nullptr;
        });
    return hit ? hit->object : nullptr;
}

PointerEvent PointerDispatcher::EventOf(const PointerSnapshot& snapshot) const {
    PointerEvent event;
    for (const PointerSnapshot::Touch& touch : snapshot.touches) {
        event.touches.push_back(touch.position);
    }
    event.scrollDelta = snapshot.scroll;
    event.dragging = dragging;
    return event;
}

void PointerDispatcher::Frame(const Scene& scene, PointerSnapshot& snapshot, double now) {
    if (!snapshot.pending.empty()) {
        std::vector<PointerSnapshot> pending = std::exchange(snapshot.pending, {});
        // Set aside because targets read the caller's snapshot itself, which holds each pending
        // state in turn.
        PointerSnapshot standing = std::move(snapshot);
        for (PointerSnapshot& then : pending) {
            then.pending.clear();
            snapshot = std::move(then);
            Step(scene, snapshot, now);
        }
        snapshot = std::move(standing);
    }
    Step(scene, snapshot, now);
}

void PointerDispatcher::Step(const Scene& scene, PointerSnapshot& snapshot, double now) {
    const bool nowDown = snapshot.primaryDown || !snapshot.touches.empty();
    const Vector2 position = snapshot.touches.empty() ? snapshot.position : snapshot.touches.front().position;
    PointerEvent event = EventOf(snapshot);
    event.delta = position - lastPosition;

    // Presses at 1.0, 1.2 and 1.6 seconds on one spot count 1, 2, 1: each gap is measured from the
    // press before, and 0.4 is too long.
    if (nowDown && !down) {
        const bool again =
            now - lastPressTime <= multiClickTime && glm::length(position - lastPressAt) <= dragThreshold;
        clickCount = again ? clickCount + 1 : 1;
        lastPressTime = now;
        lastPressAt = position;
        pressAt = position;
        dragging = false;
        const bool covered = widgetCovers && widgetCovers(position);
        pressed = ObjectHandle<SceneObject>(covered ? nullptr : TargetAt(scene, position));
    }
    // The targets read the counts of this press while they take its events.
    snapshot.clickCount = clickCount;
    if (!snapshot.touches.empty()) {
        snapshot.touches.front().tapCount = clickCount;
    }
    if (nowDown && down) {
        // Looked up anew each step, as the handle gives null once the object is destroyed.
        PointerTarget* target = TargetOf(pressed.Get());
        // Measured from the press, so slow movement adds up: at 4 pixels a step, the default
        // threshold of 10 is passed on the third. Coming back doesn't end the drag.
        if (!dragging && glm::length(position - pressAt) > dragThreshold) {
            dragging = true;
            event.dragging = true;
            if (target) {
                target->OnBeginDrag(event);
            }
        }
        if (dragging && target) {
            target->OnDrag(event);
        }
    } else if (!nowDown && down) {
        if (PointerTarget* target = TargetOf(pressed.Get())) {
            if (dragging) {
                target->OnEndDrag(event);
            } else {
                target->OnPointerClick(event);
            }
        }
        pressed = {};
        dragging = false;
    }

    // NaN differs from 0 too, so the finite test is what keeps it out.
    if (snapshot.scroll != 0 && std::isfinite(snapshot.scroll)) {
        if (PointerTarget* target = TargetOf(TargetAt(scene, snapshot.position))) {
            target->OnScroll(event);
        }
    }
    down = nowDown;
    lastPosition = position;
}

} // namespace talemoot::engine
