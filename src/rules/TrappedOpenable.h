#pragma once

#include "rules/Openable.h"

namespace talemoot {

// An openable whose opening springs the trap on the same object.
class TrappedOpenable : public Openable {
public:
    using Openable::Openable;

    // With charges left: the character's "triggered the trap" message, then the trap fires on it.
    void OnOpen(Character& character, std::vector<ChangeData>& changes) override;
};

} // namespace talemoot
