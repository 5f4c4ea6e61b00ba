#include "screens/play/SqueezeButton.h"

#include "play/MovementManager.h"
#include "screens/common/Controls.h"
#include "ui/Button.h"

namespace talemoot {

void SqueezeButton::Attach(ui::Widget& parent) {
    button = &Controls::AddButton(parent, "SqueezeButton", "Squeeze", [this] { Click(); });
    // In the board's lower left corner, over the turn buttons.
    button->placement = {{0, 1}, {0, 1}, {16, -176}, {136, -136}};
    if (MovementManager::instance) {
        MovementManager::instance->squeezeButtonCallbacks.Add([this] { Refresh(); });
    }
    Refresh();
}

void SqueezeButton::Refresh() {
    if (button == nullptr) {
        return;
    }
    const MovementManager* tool = MovementManager::instance;
    const bool shown = tool != nullptr && tool->SqueezeButtonShown();
    button->SetActive(shown);
    if (shown) {
        button->GetLabel().SetText(tool->SqueezeButtonText());
    }
}

void SqueezeButton::Click() {
    if (MovementManager::instance) {
        MovementManager::instance->SqueezeButtonClick();
    }
}

} // namespace talemoot
