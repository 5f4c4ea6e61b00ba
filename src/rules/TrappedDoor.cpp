/*
 * Sets up a door that obstructs and heavily obscures, and follows its visibility refresh with that
 * of the trap's marking.
 */
#include "rules/TrappedDoor.h"

#include "rules/TrapDisplay.h"

namespace talemoot {

TrappedDoor::TrappedDoor(std::string objectName)
    : Door(std::move(objectName)) {
    obstructionType = ObstructionType::obstruct;
    visibilityObscuring = VisiblityObscured::heavilyObscures;
}

void TrappedDoor::RefreshVisibility() {
    Door::RefreshVisibility();
    TrapDisplay::Refresh(*this, trapDisplay);
}

} // namespace talemoot
