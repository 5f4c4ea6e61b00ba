#include "screens/common/VisionHold.h"

#include "board/LightingManager.h"

namespace talemoot {

void VisionHold::Take(bool on) {
    if (held || LightingManager::instance == nullptr) {
        return;
    }
    LightingManager::instance->FixVision(on);
    held = true;
}

void VisionHold::Release() {
    if (!held) {
        return;
    }
    held = false;
    // A manager gone first took its holds with it; one going with its scene refreshes nothing, as
    // the things its board stands on may be gone already.
    if (LightingManager::instance != nullptr && !LightingManager::instance->Destroyed()) {
        LightingManager::instance->UnfixVision();
    }
}

} // namespace talemoot
