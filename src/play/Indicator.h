#pragma once

#include "engine/ObjectHandle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "rules/PointerInteractable.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace talemoot {

class GenericEntity;
namespace engine {
class Renderer;
}

// A board marker: over the selected entity, the active one, the creature whose turn it is, or on a
// square or a point. Of several shown markers following one entity only the one of the highest
// priority is drawn.
class Indicator : public PointerInteractable {
public:
    // None, an entity, a square, or a point in squares.
    using Place = std::variant<std::monostate, GenericEntity*, engine::Vector2Int, engine::Vector2>;

    explicit Indicator(std::string objectName = "Indicator");
    ~Indicator() override;

    // Shows the marker on the place, or hides it for none (or a null entity). While log playback
    // skips, the placement waits, and of several asked meanwhile the last one is placed.
    void Indicate(Place next);
    // Hides the marker and forgets a placement still waiting.
    void Hide();
    // The entity followed, or null: looked up again each time, so a deleted one is never given.
    GenericEntity* Target() const;
    // Another shown marker of a strictly higher priority follows the same entity.
    bool Suppressed() const;

    // Every marker placed at least once, in the order of first placement.
    static const std::vector<Indicator*>& All() { return all; }

    // Scene units above its target the marker floats.
    float heightOffset = 0;
    std::int32_t priority = 0;

private:
    // The entity followed: by id through the registry where it has one, else through a handle that
    // sees its end (an entity without id, a tile).
    struct Followed {
        std::string id;
        engine::ObjectHandle<GenericEntity> handle;
        GenericEntity* Get() const;
    };

    engine::Routine DelayedIndicate();
    engine::Routine Follow();
    void PlaceOn(const GenericEntity& entity);
    void PlaceAt(engine::Vector3 scenePoint);
    void ShowRenderers(bool shown);
    void HideMarker();

    static inline std::vector<Indicator*> all;

    Followed target;
    // What was asked last: an entity is kept as it is followed.
    std::variant<std::monostate, Followed, engine::Vector2Int, engine::Vector2> nextTarget;
    std::vector<engine::Renderer*> renderers;
    bool renderersFound = false;
    engine::RoutineHandle follow;
    engine::RoutineHandle delayedIndicate;
};

} // namespace talemoot
