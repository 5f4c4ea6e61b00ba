#pragma once

#include "rules/PointerInteractable.h"

namespace talemoot {

// A square the moving creature may go to, shown while the movement tool is open; a tap on it
// goes to the tool.
class MovementSquare final : public PointerInteractable {
public:
    using PointerInteractable::PointerInteractable;
};

} // namespace talemoot
