#pragma once

#include "rules/PointerInteractable.h"

namespace talemoot {

// Laid under the board, so that taps, drags and scrolls on empty ground reach the pointer
// handler.
class Floor final : public PointerInteractable {
public:
    using PointerInteractable::PointerInteractable;
};

// The same under the container view.
class ContainerFloor final : public PointerInteractable {
public:
    using PointerInteractable::PointerInteractable;
};

} // namespace talemoot
