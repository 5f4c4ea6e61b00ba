#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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
    // The first object of that name below it, depth first, itself left out; null when none is.
    SceneObject* FindDescendant(std::string_view descendantName) const;

    // Its place relative to its parent.
    Transform transform;
    // Its position in the scene, through every parent's transform.
    Vector3 WorldPosition() const;
    // A point of its own space in the scene.
    Vector3 TransformPoint(Vector3 local) const;
    // Its own space in the scene, through every parent's transform.
    Matrix4 LocalToWorldMatrix() const;

    // The layer it is drawn on; the cameras choose the layers they draw.
    const std::string& Layer() const { return layer; }
    void SetLayer(std::string_view newLayer) { layer = newLayer; }
    // The same layer for it and every object below it.
    void SetLayerRecursively(std::string_view newLayer);

    // Components, in the order they were added.
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        return static_cast<T&>(AdoptComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AdoptComponent(std::unique_ptr<Component> component);
    void RemoveComponent(const Component& component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Moves on whenever this object or one below it gains a component or a child: while it
    // stands still, a search of its tree for a component that found none still finds none.
    std::uint64_t Additions() const { return additions; }
    // The first of its own components of the type, or null; and all of them.
    template <typename T> T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found, false, true);
        return found;
    }
    // Its own first, then each child's tree in order; inactive objects only when asked.
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponents(found, true, includeInactive);
        return found;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const SceneObject* child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    // Runs a routine on the scene's scheduler; it is stopped when this object is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Removes this object and its children at the end of the frame.
    void Destroy();
    bool Destroyed() const { return destroyed; }
    // Expires when the object is deleted, for holders that may outlive it (see ObjectHandle).
    std::weak_ptr<const bool> Life() const {
        if (!life) {
            life = std::make_shared<const bool>(true);
        }
        return life;
    }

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

    // Tells the scene that an object waiting to start may now be active.
    void MayStartSome() const;
    void CountAddition() {
        for (SceneObject* up = this; up; up = up->parent) {
            ++up->additions;
        }
    }

    template <typename T>
    void CollectComponents(std::vector<T*>& found, bool deep, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        if (deep) {
            for (const SceneObject* child : children) {
                child->CollectComponents(found, true, includeInactive);
            }
        }
    }

    std::string name;
    bool active = true;
    bool destroyed = false;
    bool awoken = false;
    bool started = false;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    std::string layer = "Default";
    std::vector<RoutineHandle> routines;
    Scene* scene = nullptr;
    // Made when first asked for: most objects never are.
    mutable std::shared_ptr<const bool> life;
    std::uint64_t additions = 1;
};

// Switches the object off and gives it back, for members made hidden in an initialiser list.
template <typename T> T& Hidden(T& object) {
    object.SetActive(false);
    return object;
}

} // namespace talemoot::engine
