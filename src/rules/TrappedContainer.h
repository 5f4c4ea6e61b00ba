#pragma once

#include "rules/Entity.h"

namespace talemoot {

// A container with a trap, whose marking shows as the trap's state allows.
class TrappedContainer : public Entity {
public:
    explicit TrappedContainer(std::string objectName = {});

    void RefreshVisibility() override;

    // The object that shows the trap's marking; none when the template has none.
    engine::SceneObject* trapDisplay = nullptr;
};

} // namespace talemoot
