#pragma once

#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace talemoot::engine {

class Scene;

// Something that lives in a scene: named, switchable on and off, part of a
// tree. Scene::Create makes them; the scene owns them.
class SceneObject {
public:
    explicit SceneObject(std::string name = {});
    virtual ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string_view newName) { name = newName; }

    // Its own flag, and whether it and every parent are on.
    bool ActiveSelf() const { return active; }
    bool ActiveInHierarchy() const;
    // Runs ActiveChanged when the flag changes.
    void SetActive(bool on);

    SceneObject* Parent() const { return parent; }
    const std::vector<SceneObject*>& Children() const { return children; }
    void SetParent(SceneObject* newParent);

    Scene& GetScene() const { return *scene; }

    // Its place relative to its parent.
    Transform transform;
    // Its position in the scene, through every parent's transform.
    Vector3 WorldPosition() const;

    // Runs a routine on the scene's scheduler; it is stopped when this object is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Removes this object and its children at the end of the frame.
    void Destroy();
    bool Destroyed() const { return destroyed; }

protected:
    // Builds the object's own tables; runs for every object before any Start.
    virtual void Awake() {}
    // Registers with other objects; runs once, when the object is first active, before its first Update.
    virtual void Start() {}
    // Runs once a frame while the object is active in the hierarchy.
    virtual void Update() {}
    // Runs after SetActive changed the object's own flag.
    virtual void ActiveChanged() {}

private:
    friend class Scene;

    std::string name;
    bool active = true;
    bool destroyed = false;
    bool awoken = false;
    bool started = false;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    std::vector<RoutineHandle> routines;
    Scene* scene = nullptr;
};

// Switches the object off and gives it back, for members made hidden in an initialiser list.
template <typename T> T& Hidden(T& object) {
    object.SetActive(false);
    return object;
}

} // namespace talemoot::engine
