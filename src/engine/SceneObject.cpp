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

void SceneObject::SetActive(bool on) {
    if (active == on) {
        return;
    }
    active = on;
    ActiveChanged();
}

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
    if (parent) {
        parent->children.push_back(this);
    }
}

Vector3 SceneObject::WorldPosition() const {
    Vector3 point = transform.localPosition;
    for (const SceneObject* up = parent; up; up = up->parent) {
        point = up->transform.ToParent(point);
    }
    return point;
}

RoutineHandle SceneObject::StartRoutine(Routine routine) {
    std::erase_if(routines, [](const RoutineHandle& handle) { return !handle.Running(); });
    auto handle = scene->GetScheduler().Start(std::move(routine));
    if (handle.Running()) {
        routines.push_back(handle);
    }
    return handle;
}

void SceneObject::StopAllRoutines() {
    auto running = std::move(routines);
    routines.clear();
    for (auto& handle : running) {
        handle.Stop();
    }
}

void SceneObject::Destroy() {
    destroyed = true;
    for (SceneObject* child : children) {
        child->Destroy();
    }
}

} // namespace talemoot::engine
