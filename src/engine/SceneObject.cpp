/*
 * Keeps the tree of scene objects and answers what depends on it: whether an object is active,
 * where it stands, and what lies below it. Parent and child links are plain pointers; components
 * are owned by their object. Changes here don't start or delete objects themselves. They raise
 * flags on the scene (startsMayBeDue, anyDestroyed) for it to act on, and call Edits::Note to
 * record that something changed.
 */
#include "engine/SceneObject.h"

#include "engine/Scene.h"

#include <algorithm>

namespace talemoot::engine {

SceneObject::SceneObject(std::string objectName)
    : name(std::move(objectName))
    , scene(Scene::constructing) {}

// The scene unlinks parents and children before it destroys objects.
SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object; object = object->parent) {
        if (!object->active) {
            return false;
        }
    }
    return true;
}

// Only this object's ActiveChanged runs; the objects below get no call, though their
// ActiveInHierarchy may change too.
void SceneObject::SetActive(bool on) {
    if (active == on) {
        return;
    }
    active = on;
    Edits::Note();
    if (on) {
        MayStartSome();
    }
    ActiveChanged();
}

// The local transform is kept, so the object usually moves in the scene. Null detaches it, and
// setting the same parent again moves it to the end of the children.
void SceneObject::SetParent(SceneObject* newParent) {
    for (const SceneObject* up = newParent; up; up = up->parent) {
        if (up == this) {
            return; // would make a loop
        }
    }
    if (parent) {
        std::erase(parent->children, this);
    }
    parent = newParent;
    Edits::Note();
    // An object that was held back by an inactive parent may be active under the new one.
    MayStartSome();
    if (parent) {
        parent->children.push_back(this);
        parent->CountAddition();
    }
}

// Its own origin needs none of its own turn and scale: only the parents' are applied.
Vector3 SceneObject::WorldPosition() const {
    return parent ? parent->TransformPoint(transform.localPosition) : transform.localPosition.Get();
}

// Applies its own transform first, then each parent's going up. With position (10, 0, 0), scale 2,
// no turn and no parent, (3, 0, 0) becomes (16, 0, 0).
Vector3 SceneObject::TransformPoint(Vector3 local) const {
    Vector3 point = local;
    for (const SceneObject* up = this; up; up = up->parent) {
        point = up->transform.ToParent(point);
    }
    return point;
}

Matrix4 SceneObject::LocalToWorldMatrix() const {
    Matrix4 matrix = transform.Matrix();
    for (const SceneObject* up = parent; up; up = up->parent) {
        // Parents multiply from the left because vectors are columns: the innermost transform has
        // to act first.
        matrix = up->transform.Matrix() * matrix;
    }
    return matrix;
}

void SceneObject::SetLayerRecursively(std::string_view newLayer) {
    layer = newLayer;
    for (SceneObject* child : children) {
        child->SetLayerRecursively(newLayer);
    }
}

Component& SceneObject::AdoptComponent(std::unique_ptr<Component> component) {
    component->object = this;
    components.push_back(std::move(component));
    CountAddition();
    Edits::Note();
    return *components.back();
}

void SceneObject::RemoveComponent(const Component& component) {
    // Removal leaves Additions alone: a search that found nothing before can't find something
    // because a component went away.
    if (std::erase_if(components,
                      [&](const std::unique_ptr<Component>& own) { return own.get() == &component; })) {
        Edits::Note();
    }
}

RoutineHandle SceneObject::StartRoutine(Routine routine) {
    // Dropping ended routines here keeps the list from growing with every start.
    std::erase_if(routines, [](const RoutineHandle& handle) { return !handle.Running(); });
    auto handle = scene->GetScheduler().Start(std::move(routine));
    // Start has already run the routine to its first wait, so one without a wait is over by now
    // and isn't kept.
    if (handle.Running()) {
        routines.push_back(handle);
    }
    return handle;
}

void SceneObject::StopAllRoutines() {
    // The list is moved aside first, so a routine started on this object while others are being
    // stopped doesn't disturb the loop.
    auto running = std::move(routines);
    routines.clear();
    for (auto& handle : running) {
        handle.Stop();
    }
}

void SceneObject::MayStartSome() const {
    if (scene) {
        scene->startsMayBeDue = true;
    }
}

// Only marks the object and everything below it; the pointers stay valid until the scene deletes
// them.
void SceneObject::Destroy() {
    destroyed = true;
    if (scene) {
        scene->anyDestroyed = true;
    }
    Edits::Note();
    for (SceneObject* child : children) {
        child->Destroy();
    }
}

SceneObject* SceneObject::FindDescendant(std::string_view descendantName) const {
    for (SceneObject* child : children) {
        if (child->Name() == descendantName) {
            return child;
        }
        // A child's whole tree comes before the next sibling, so a match deep under the first
        // child wins over the second child itself.
        if (SceneObject* found = child->FindDescendant(descendantName)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace talemoot::engine
