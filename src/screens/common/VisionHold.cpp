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
    // A manager gone first took its holds with it.
    if (LightingManager::instance != nullptr) {
        LightingManager::instance->UnfixVision();
    }
}

} // namespace talemoot
