/*
 * Switches the play layer's parts on and off together and keeps the shared flag
 * ScreensHidden::hidden in step. Parts that do not exist yet are passed over.
 */
#include "screens/common/UI.h"

#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/MenuButton.h"
#include "screens/editor/MapButtons.h"
#include "screens/editor/MapScreens.h"
#include "screens/play/TurnStatusView.h"
#include "sync/ScreenPort.h"
#include "ui/Canvas.h"

namespace talemoot {

namespace {
void ShowPlayLayer(bool shown) {
    if (BottomPanel::instance && BottomPanel::instance->HasTree()) {
        BottomPanel::instance->Root().SetActive(shown);
    }
    if (TurnStatusView::instance) {
        TurnStatusView::instance->SetActive(shown);
    }
    if (MenuButton::instance) {
        MenuButton::instance->SetActive(shown);
    }
    if (MapScreens::instance && MapScreens::instance->bar) {
        // The bar shows again only in GM mode.
        MapButtons& bar = *MapScreens::instance->bar;
        // Refresh decides whether the bar shows, so it is not simply switched on.
        if (shown) {
            bar.Refresh();
        } else {
            bar.root.SetActive(false);
        }
    }
}
} // namespace

bool UI::Hidden() {
    return ScreensHidden::hidden;
}

void UI::HideUI() {
    ShowPlayLayer(false);
    ScreenPort::Get().HideActionPanel();
    // The bottom panel's tree serves to find the canvas, hidden or not. Without it the camera
    // keeps its viewport.
    const ui::Canvas* canvas = BottomPanel::instance && BottomPanel::instance->HasTree()
                                   ? ui::CanvasOf(BottomPanel::instance->Root())
                                   : nullptr;
    if (CameraManager::instance && canvas != nullptr) {
        // The viewport takes the canvas's size: 400 by 800 gives {0, 0, 400, 800}.
        const engine::Vector2 size = canvas->Size();
        CameraManager::instance->mainCamera.viewport = {0, 0, size.x, size.y};
    }
    ScreensHidden::hidden = true;
}

void UI::ShowUI() {
    // Cleared before the layer returns, so whatever refreshes then already reads the screens as
    // shown.
    ScreensHidden::hidden = false;
    ShowPlayLayer(true);
}

} // namespace talemoot
