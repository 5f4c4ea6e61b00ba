/*
 * Mirrors the movement tool's squeeze state in one button: Attach builds the button and registers
 * Refresh with the tool's callback list, and Click passes a tap on to the tool. Both the tool and
 * the button can go before this object, so their pointers and callback tokens are kept to undo
 * each registration.
 */
#include "screens/play/SqueezeButton.h"

#include "play/MovementManager.h"
#include "screens/common/Controls.h"
#include "ui/Button.h"

namespace talemoot {

SqueezeButton::~SqueezeButton() {
    StopFollowing();
    if (button != nullptr) {
        // The callback captures this, so a button that outlives this object must not keep it.
        button->onDestroyed.Remove(buttonGoneToken);
    }
}

void SqueezeButton::StopFollowing() {
    // Only the tool still in the scene holds the callback.
    if (followed != nullptr && MovementManager::instance == followed) {
        followed->squeezeButtonCallbacks.Remove(followToken);
    }
    followed = nullptr;
}

void SqueezeButton::Attach(ui::Widget& parent) {
    StopFollowing();
    if (button != nullptr) {
        button->onDestroyed.Remove(buttonGoneToken);
    }
    button = &Controls::AddButton(parent, "SqueezeButton", "Squeeze", [this] { Click(); });
    // Once the pointer is null, Refresh returns early and the destructor skips the removal.
    buttonGoneToken = button->onDestroyed.Add([this] { button = nullptr; });
    // In the board's lower left corner, over the turn buttons.
    button->placement = {{0, 1}, {0, 1}, {16, -176}, {136, -136}};
    if (MovementManager::instance) {
        followed = MovementManager::instance;
        followToken = followed->squeezeButtonCallbacks.Add([this] { Refresh(); });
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
