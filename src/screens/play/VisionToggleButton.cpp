#include "screens/play/VisionToggleButton.h"

#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "ui/Button.h"

namespace talemoot {

void VisionToggleButton::Attach(ui::Widget& parent) {
    button = &Controls::AddButton(parent, "VisionToggle", "Vision", [this] { Click(); });
    // In the board's lower right corner, just above the bottom sheet, whose top lies 80 units above
    // the board's bottom: clear of the map the camera fits above the sheet.
    button->placement = {{1, 1}, {1, 1}, {-120, -128}, {-16, -88}};
    if (LightingManager::instance) {
        LightingManager::instance->visionToggleButtonCallbacks.Add([this] { Refresh(); });
    }
    Refresh();
}

void VisionToggleButton::Refresh() {
    if (button == nullptr) {
        return;
    }
    const LightingManager* lighting = LightingManager::instance;
    const Map* shown = MapManager::instance ? MapManager::instance->VisibleMap() : nullptr;
    const bool gmMode = PlayManager::instance && PlayManager::instance->IsGmMode();
    const bool shownToUser = lighting != nullptr && shown != nullptr && !shown->world &&
                             !lighting->VisionFixed() &&
                             (gmMode || shown->visionSetting != VisionSetting::player);
    button->SetActive(shownToUser);
    const bool on = lighting != nullptr && lighting->visionToggled;
    button->GetLabel().SetText(on ? "Vision: all" : "Vision: own");
    button->GetLabel().color =
        on ? engine::Color{0.1f, 0.45f, 0.2f, 1} : engine::Color{0.114f, 0.137f, 0.165f, 1};
}

void VisionToggleButton::Click() {
    if (LightingManager::instance) {
        LightingManager::instance->ToggleVision();
    }
}

} // namespace talemoot
