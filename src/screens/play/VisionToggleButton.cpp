/*
 * Keeps one button's visibility, text, colour and height in step with the lighting manager, the
 * visible map and GM mode. Attach makes the button and registers Refresh with the lighting
 * manager; a click only calls ToggleVision there, and the button itself changes when Refresh next
 * runs. Refresh ends in Align, which works out the vertical place from the menu button's bubble.
 * The callbacks left on the manager and on the button's destruction capture this, so their tokens
 * are kept for removing them.
 */
#include "screens/play/VisionToggleButton.h"

#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "screens/common/MenuButton.h"
#include "sync/ErrorLogger.h"
#include "ui/Button.h"

namespace talemoot {

namespace {

// How far below the bubble's text the toggle stands, and how far below its first place when the
// bubble has no text.
constexpr float belowText = 5;
constexpr float belowWithoutText = 150;

} // namespace

VisionToggleButton::~VisionToggleButton() {
    StopFollowing();
    if (button != nullptr) {
        button->onDestroyed.Remove(buttonGoneToken);
    }
}

void VisionToggleButton::StopFollowing() {
    // Only the manager still in the scene holds the callback.
    if (followed != nullptr && LightingManager::instance == followed) {
        followed->visionToggleButtonCallbacks.Remove(followToken);
    }
    followed = nullptr;
}

void VisionToggleButton::Attach(ui::Widget& parent, engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    StopFollowing();
    if (button != nullptr) {
        button->onDestroyed.Remove(buttonGoneToken);
    }
    button = &Controls::AddButton(parent, "VisionToggle", "Vision", [this] { Click(); });
    // The button can be destroyed before this object; the null pointer then makes Refresh and
    // Align return early and the destructor skip the removal.
    buttonGoneToken = button->onDestroyed.Add([this] { button = nullptr; });
    button->placement = {{1, 0}, {1, 0}, offsetMin, offsetMax};
    if (LightingManager::instance) {
        followed = LightingManager::instance;
        followToken = followed->visionToggleButtonCallbacks.Add([this] { Refresh(); });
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
    // The null tests come first because the later terms read lighting and shown. On a map set to
    // VisionSetting::player the button appears in GM mode only.
    const bool shownToUser = lighting != nullptr && shown != nullptr && !shown->world &&
                             !lighting->VisionFixed() &&
                             (gmMode || shown->visionSetting != VisionSetting::player);
    button->SetActive(shownToUser);
    if (!shownToUser) {
        return;
    }
    const bool on = lighting->visionToggled;
    button->GetLabel().SetText(on ? "Vision: all" : "Vision: own");
    button->background = on ? selectedColor : unselectedColor;
    Align();
}

void VisionToggleButton::Align() {
    if (button == nullptr) {
        return;
    }
    ui::Placement& placement = button->placement;
    // Taken before the first move, so later calls start from the original place and not from the
    // last one under the bubble.
    if (originalHeight == 0) {
        originalHeight = placement.offsetMin.y;
    }
    float top = originalHeight;
    if (const MenuButton* menu = MenuButton::instance;
        menu != nullptr && menu->notificationBubble.IsActive()) {
        const ui::Widget& bubble = menu->notificationBubble;
        if (const ui::Widget* text = bubble.FindDescendant("Text")) {
            // Both hang from their parents' tops: the text's bottom in the toggle's parent.
            top = bubble.placement.offsetMin.y + text->placement.offsetMax.y + belowText;
        } else {
            ErrorLogger::Log("Can't find notificationText");
            top = originalHeight + belowWithoutText;
        }
    }
    // The height is read before either offset changes. A bubble at 40 whose text ends at 30 gives
    // a top of 40 + 30 + 5 = 75, so a toggle spanning 60 to 100 moves to 75 to 115.
    const float height = placement.offsetMax.y - placement.offsetMin.y;
    placement.offsetMin.y = top;
    placement.offsetMax.y = top + height;
}

void VisionToggleButton::Click() {
    if (LightingManager::instance) {
        LightingManager::instance->ToggleVision();
    }
}

} // namespace talemoot
