#pragma once

#include "engine/DispatchQueue.h"
#include "engine/SceneObject.h"
#include "engine/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace talemoot::platform {
class DiagnosticLog;
}

namespace talemoot::engine {

class Clock;

// Owns every scene object and runs the frame: work posted from other threads,
// updates, routines, then the destruction of objects marked during the frame.
class Scene {
public:
    Scene(Clock& clock, platform::DiagnosticLog& log);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being run; set while a scene exists.
    static inline Scene* current = nullptr;

    // Makes an object owned by this scene and publishes a single object's
    // instance. After Start-up it wakes at once and starts before its first update.
    template <typename T, typename... Args> T& Create(Args&&... args) {
        constructing = this;
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        constructing = nullptr;
        T& created = *object;
        if constexpr (requires { T::instance = &created; }) {
            T::instance = &created;
        }
        Adopt(std::move(object), HasOwnUpdate<T>());
        return created;
    }

    // Two-step start-up: every object's Awake, then every object's Start.
    void Start();
    // One frame.
    void Tick();

    // The first object of the type in creation order, inactive ones included.
    template <typename T> T* FindFirst() const {
        for (const auto& object : objects) {
            if (auto* found = dynamic_cast<T*>(object.get()); found && !object->destroyed) {
                return found;
            }
        }
        return nullptr;
    }
    // The same, reporting missingReport when there is none.
    template <typename T> T* FindFirst(std::string_view missingReport) const {
        T* found = FindFirst<T>();
        if (!found) {
            ReportMissing(missingReport);
        }
        return found;
    }
    template <typename T> std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& object : objects) {
            if (auto* typed = dynamic_cast<T*>(object.get()); typed && !object->destroyed) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // Runs once at the end of the current frame, after routines.
    void AtEndOfFrame(std::function<void()> action);

    // Where missing objects are reported; the error reporter sets it.
    std::function<void(std::string_view)> missingReporter;

    Clock& GetClock() const { return clock; }
    Scheduler& GetScheduler() { return scheduler; }
    DispatchQueue& GetDispatchQueue() { return dispatchQueue; }
    platform::DiagnosticLog& GetLog() const { return log; }
    bool Started() const { return started; }
    // How many objects the frame's passes have looked at so far: an idle frame looks only at the
    // objects that update.
    std::uint64_t ObjectVisits() const { return visits; }

private:
    friend class SceneObject;

    // Whether some class from T up overrides SceneObject::Update. Named from T, Update is
    // SceneObject's own only when none does; an override is usually protected in its class, so
    // cannot be named from here, and counts as one.
    template <typename T> static constexpr bool HasOwnUpdate() {
        if constexpr (requires { &T::Update; }) {
            return !std::is_same_v<decltype(&T::Update), void (SceneObject::*)()>;
        } else {
            return true;
        }
    }

    void Adopt(std::unique_ptr<SceneObject> object, bool updates);
    void ReportMissing(std::string_view text) const;
    void AwakePending();
    void StartPending();
    void UpdateAll();
    void DestroyMarked();
    // Runs one object's step, reporting an exception and going on.
    void Guarded(SceneObject& object, void (SceneObject::*step)());

    static inline thread_local Scene* constructing = nullptr;

    Clock& clock;
    platform::DiagnosticLog& log;
    Scheduler scheduler;
    DispatchQueue dispatchQueue;
    std::vector<std::unique_ptr<SceneObject>> objects;
    // The objects before this index have all been woken (or were gone), so a new object does
    // not walk the whole list again.
    std::size_t awokenBefore = 0;
    // Woken objects not yet started, in scene order; they are looked at again only after
    // something that could start one (a new object, an activation, a new parent).
    std::vector<SceneObject*> waitingToStart;
    bool startsMayBeDue = false;
    // The objects with an Update of their own, in scene order.
    std::vector<SceneObject*> updating;
    bool anyDestroyed = false;
    std::uint64_t visits = 0;
    std::vector<std::function<void()>> endOfFrame;
    bool started = false;
};

// Refreshes a cached lookup: a cached object that was destroyed counts as missing, and a missing one
// is looked for again in the current scene (inactive objects included). Gives the cache.
template <typename T> T* FindCached(T*& cache) {
    if (cache != nullptr && cache->Destroyed()) {
        cache = nullptr;
    }
    if (cache == nullptr && Scene::current != nullptr) {
        cache = Scene::current->FindFirst<T>();
    }
    return cache;
}

} // namespace talemoot::engine
