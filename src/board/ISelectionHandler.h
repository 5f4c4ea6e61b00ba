#pragma once

#include "engine/Vector.h"

namespace talemoot {

class Entity;

// A modal board tool (choosing targets, moving) that takes the board's taps while it is open.
// It installs itself in PointerHandler::selectionHandler when it opens and, on closing, clears
// the slot only while it is still the one installed.
class ISelectionHandler {
public:
    virtual ~ISelectionHandler() = default;

    // A tap on an entity; true when the tool took it, so that nothing is selected.
    virtual bool Click(Entity& entity) = 0;
    // A tap on a movement or target square, at a point in fractional squares.
    virtual bool Click(engine::Vector2 position) = 0;
};

} // namespace talemoot
