#include "screens/common/VisionHold.h"

#include "board/LightingManager.h"

namespace talemoot {

// A view destroyed while it held the toggle gives it back, so the stack stays balanced.
VisionHold::~VisionHold() {
    Pop();
}

void VisionHold::Push() {
    if (held || !LightingManager::instance) {
        return;
    }
    LightingManager::instance->FixVision(true);
    held = true;
}

void VisionHold::Pop() {
    if (!held) {
        return;
    }
    held = false;
    if (LightingManager::instance) {
        LightingManager::instance->UnfixVision();
    }
}

} // namespace talemoot
