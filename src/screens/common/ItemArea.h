#pragma once

#include "engine/SceneObject.h"
#include "engine/Vector.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talemoot {

namespace engine {
class Camera;
}
class GenericEntity;

// A row of things standing apart from the board, seen by a camera of its own: the palettes and
// the item windows lay their copies out with it.
class ItemArea : public engine::SceneObject {
public:
    explicit ItemArea(std::string areaName = "ItemArea")
        : SceneObject(std::move(areaName)) {}

    // The gap between two laid-out things, in metres.
    static constexpr float additionalPadding = 0.1f;
    // The camera's view of a laid-out row.
    static constexpr float orthographicSize = 2.2f;

    // Puts the things on a diagonal from the row's start, each touching the next with the gap on
    // both axes, on the layer only the item cameras draw; a missing one is reported and skipped.
    void Layout(const std::vector<GenericEntity*>& things);
    // The camera looks at the first laid-out thing.
    void PanToFirst();
    const std::vector<GenericEntity*>& Entities() const { return entities; }
    // Where the row begins: the area's own position unless set.
    engine::Vector3 RowStart() const { return rowStart.value_or(WorldPosition()); }

    engine::Camera* camera = nullptr;
    std::optional<engine::Vector3> rowStart;

protected:
    std::vector<GenericEntity*> entities;
};

} // namespace talemoot
