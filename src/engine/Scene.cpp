#include "engine/Scene.h"

#include "engine/Clock.h"
#include "platform/DiagnosticLog.h"
#include "platform/UncaughtException.h"

#include <algorithm>

namespace talemoot::engine {

Scene::Scene(Clock& c, platform::DiagnosticLog& l)
    : clock(c)
    , log(l)
    , scheduler(c, l)
    , dispatchQueue(l) {
    // Frame time is valid from the start, so a wait begun before the first frame counts from now.
    clock.BeginFrame();
    current = this;
}

Scene::~Scene() {
    scheduler.StopAll();
    // Everything counts as gone from the start: a destructor that calls out (an entity telling
    // the board it goes) must not reach an object, or a part of one, that went before it.
    for (auto& object : objects) {
        object->parent = nullptr;
        object->children.clear();
        object->destroyed = true;
    }
    while (!objects.empty()) {
        objects.pop_back();
    }
    if (current == this) {
        current = nullptr;
    }
}

void Scene::Start() {
    started = true;
    AwakePending();
    StartPending();
}

void Scene::Tick() {
    clock.BeginFrame();
    dispatchQueue.RunPending();
    StartPending();
    UpdateAll();
    scheduler.Tick();
    auto actions = std::move(endOfFrame);
    endOfFrame.clear();
    for (auto& action : actions) {
        action();
    }
    DestroyMarked();
}

void Scene::AtEndOfFrame(std::function<void()> action) {
    endOfFrame.push_back(std::move(action));
}

void Scene::Adopt(std::unique_ptr<SceneObject> object, bool updates) {
    object->scene = this;
    if (updates) {
        updating.push_back(object.get());
    }
    objects.push_back(std::move(object));
    Edits::Note();
    if (started) {
        AwakePending();
    }
}

void Scene::ReportMissing(std::string_view text) const {
    if (missingReporter) {
        missingReporter(text);
    } else {
        log.Warning(text);
    }
}

// Objects created while others wake are woken in the same pass (by index, as the list grows).
void Scene::AwakePending() {
    for (std::size_t i = awokenBefore; i < objects.size(); ++i) {
        SceneObject& object = *objects[i];
        if (!object.awoken && !object.destroyed) {
            object.awoken = true;
            waitingToStart.push_back(&object);
            startsMayBeDue = true;
            Guarded(object, &SceneObject::Awake);
        }
    }
    awokenBefore = objects.size();
}

// An object starts once it is first active, before its first update; objects that its Start
// creates or switches on further down the list start in the same pass.
void Scene::StartPending() {
    if (!startsMayBeDue) {
        return;
    }
    startsMayBeDue = false;
    for (std::size_t i = 0; i < waitingToStart.size(); ++i) {
        SceneObject* object = waitingToStart[i];
        ++visits;
        if (!object->destroyed && object->ActiveInHierarchy()) {
            object->started = true;
            waitingToStart[i] = nullptr;
            Guarded(*object, &SceneObject::Start);
        }
    }
    std::erase(waitingToStart, nullptr);
}

void Scene::UpdateAll() {
    // Objects created during the updates get their first update next frame.
    const std::size_t count = updating.size();
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject& object = *updating[i];
        ++visits;
        if (object.started && !object.destroyed && object.ActiveInHierarchy()) {
            Guarded(object, &SceneObject::Update);
        }
    }
}

void Scene::Guarded(SceneObject& object, void (SceneObject::*step)()) {
    try {
        (object.*step)();
    } catch (...) {
        platform::ReportUncaught(log, std::current_exception());
    }
}

void Scene::DestroyMarked() {
    if (!anyDestroyed) {
        return;
    }
    // Objects destroyed from here on (by the destructors below) go at the end of the next frame.
    anyDestroyed = false;
    visits += objects.size();
    std::vector<std::unique_ptr<SceneObject>> doomed;
    // Each surviving parent drops its destroyed children in one pass, however many there are.
    std::vector<SceneObject*> survivingParents;
    for (auto& object : objects) {
        if (object->destroyed) {
            object->StopAllRoutines();
        }
    }
    std::size_t survivorsAwoken = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto& object = objects[i];
        if (!object->destroyed) {
            survivorsAwoken += i < awokenBefore ? 1 : 0;
        } else if (object->parent && !object->parent->destroyed) {
            survivingParents.push_back(object->parent);
        }
    }
    std::ranges::sort(survivingParents);
    const auto [duplicates, end] = std::ranges::unique(survivingParents);
    survivingParents.erase(duplicates, end);
    for (SceneObject* parent : survivingParents) {
        std::erase_if(parent->children, [](const SceneObject* child) { return child->destroyed; });
    }
    for (auto& object : objects) {
        if (object->destroyed) {
            object->parent = nullptr;
            object->children.clear();
            doomed.push_back(std::move(object));
        }
    }
    std::erase(objects, nullptr);
    // No code of theirs has run since they were taken: the destroyed ones are exactly the doomed.
    const auto gone = [](const SceneObject* object) {
        return object->destroyed;
    };
    std::erase_if(waitingToStart, gone);
    std::erase_if(updating, gone);
    awokenBefore = survivorsAwoken;
    while (!doomed.empty()) {
        doomed.pop_back();
    }
}

} // namespace talemoot::engine
