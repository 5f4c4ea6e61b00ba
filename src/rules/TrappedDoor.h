#pragma once

#include "rules/Door.h"

namespace talemoot {

// A door with a trap, whose marking shows as the trap's state allows.
class TrappedDoor : public Door {
public:
    explicit TrappedDoor(std::string objectName = {});

    void RefreshVisibility() override;

    // The object that shows the trap's marking; none when the template has none.
    engine::SceneObject* trapDisplay = nullptr;
};

} // namespace talemoot
