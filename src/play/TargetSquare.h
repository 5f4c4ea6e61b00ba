#pragma once

#include "rules/PointerInteractable.h"

namespace talemoot {

// A square in an ability's range, shown while targets are chosen; a tap on it goes to the
// targeting tool.
class TargetSquare final : public PointerInteractable {
public:
    using PointerInteractable::PointerInteractable;
};

} // namespace talemoot
