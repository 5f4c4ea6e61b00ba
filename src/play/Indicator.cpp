/*
 * Places a marker on an entity, a square or a point and keeps it on an entity that moves. Indicate
 * only stores the request and starts DelayedIndicate, which waits out log skipping, places the
 * marker and, for an entity, starts Follow to place it anew each frame. The markers share one
 * static list, through which each finds out whether another outranks it on the same entity.
 */
#include "play/Indicator.h"

#include "board/ModelManager.h"
#include "engine/Renderer.h"
#include "rules/Entity.h"
#include "sync/LogManager.h"
#include "util/Units.h"

#include <algorithm>
#include <utility>

namespace talemoot {

Indicator::Indicator(std::string objectName)
    : PointerInteractable(std::move(objectName)) {
    SetActive(false);
}

Indicator::~Indicator() {
    // The list holds plain pointers, so a marker has to leave it here or Suppressed of the others
    // would read a destroyed object.
    std::erase(all, this);
}

GenericEntity* Indicator::Followed::Get() const {
    if (id.empty()) {
        return handle.Get();
    }
    return ModelManager::instance != nullptr ? ModelManager::instance->GetEntity(id) : nullptr;
}

void Indicator::Indicate(Place next) {
    if (auto* const* entity = std::get_if<GenericEntity*>(&next)) {
        if (*entity == nullptr) {
            nextTarget = std::monostate{};
        } else {
            // The raw pointer is not kept, because the entity may be deleted while the placement
            // waits; the id or the handle is resolved again at each use.
            const auto* withId = dynamic_cast<const Entity*>(*entity);
            nextTarget = Followed{withId != nullptr ? withId->id : std::string(),
                                  engine::ObjectHandle<GenericEntity>(*entity)};
        }
    } else if (const auto* square = std::get_if<engine::Vector2Int>(&next)) {
        nextTarget = *square;
    } else if (const auto* point = std::get_if<engine::Vector2>(&next)) {
        nextTarget = *point;
    } else {
        nextTarget = std::monostate{};
    }
    if (delayedIndicate.Running()) {
        return; // the waiting placement takes the newest target
    }
    SetActive(true);
    delayedIndicate = StartRoutine(DelayedIndicate());
}

void Indicator::Hide() {
    nextTarget = std::monostate{};
    delayedIndicate.Stop();
    delayedIndicate = {};
    HideMarker();
}

// Leaves nextTarget and delayedIndicate alone, since DelayedIndicate itself calls this; Hide
// clears those two first.
void Indicator::HideMarker() {
    target = {};
    follow.Stop();
    follow = {};
    SetActive(false);
}

GenericEntity* Indicator::Target() const {
    return target.Get();
}

bool Indicator::Suppressed() const {
    const GenericEntity* followed = Target();
    if (followed == nullptr) {
        return false;
    }
    // With priorities 1, 2 and 2 on one entity, the first is suppressed and both others are drawn,
    // as equals do not suppress each other. A suppressed marker stays active, so it still counts
    // against lower ones.
    return std::ranges::any_of(all, [&](const Indicator* other) {
        return other != this && other->ActiveInHierarchy() && other->priority > priority &&
               other->Target() == followed;
    });
}

engine::Routine Indicator::DelayedIndicate() {
    while (LogManager::Skipping()) {
        co_await engine::NextFrame{};
    }
    if (std::ranges::find(all, this) == all.end()) {
        all.push_back(this);
    }
    SetActive(true);
    ShowRenderers(true);
    // The old Follow must end first, or it would go on moving the marker after a square or point
    // was asked for.
    follow.Stop();
    follow = {};
    // An entity that vanished during the wait fails this test and matches neither other kind, so
    // the marker is hidden.
    if (const auto* followed = std::get_if<Followed>(&nextTarget); followed && followed->Get()) {
        target = *followed;
        PlaceOn(*followed->Get());
        follow = StartRoutine(Follow());
    } else if (const auto* square = std::get_if<engine::Vector2Int>(&nextTarget)) {
        target = {};
        PlaceAt(Units::FT2M(*square, engine::Vector2Int{1, 1}));
    } else if (const auto* point = std::get_if<engine::Vector2>(&nextTarget)) {
        target = {};
        PlaceAt(Units::FT2M(*point));
    } else {
        HideMarker();
    }
    delayedIndicate = {};
}

engine::Routine Indicator::Follow() {
    while (true) {
        co_await engine::NextFrame{};
        const GenericEntity* followed = Target();
        if (followed == nullptr) {
            HideMarker();
            co_return;
        }
        // Only the renderers go off and the loop runs on, so the marker reappears once the reason
        // has passed.
        if (Suppressed() || !followed->ActiveInHierarchy()) {
            ShowRenderers(false);
        } else {
            // Comes before PlaceOn, which may switch the renderers off again for an entity in an
            // item window.
            ShowRenderers(true);
            PlaceOn(*followed);
        }
    }
}

void Indicator::PlaceOn(const GenericEntity& entity) {
    // A thing shown in an item window is out of the board camera's sight: so is its marker, which
    // the board would otherwise count among what it fits on screen. The window names its selection,
    // and a marker the size of a square would hide the things there.
    const bool held = entity.Layer() == "offScreenEntities";
    SetLayerRecursively(held ? "offScreenEntities" : "Default");
    if (held) {
        ShowRenderers(false);
    }
    engine::Vector3 position = entity.Position();
    position.y += entity.Height();
    PlaceAt(position);
}

void Indicator::PlaceAt(engine::Vector3 scenePoint) {
    scenePoint.y += heightOffset;
    transform.localPosition = scenePoint;
}

void Indicator::ShowRenderers(bool shown) {
    if (!renderersFound) {
        // Searched once and kept, so renderers added to the marker later are not switched.
        renderers = GetComponentsInChildren<engine::Renderer>(true);
        renderersFound = true;
    }
    for (engine::Renderer* renderer : renderers) {
        renderer->enabled = shown;
    }
}

} // namespace talemoot
