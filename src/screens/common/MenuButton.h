#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "ui/Widget.h"

namespace talemoot {

// The menu button and the bubbles on it that call the user into the menu.
class MenuButton : public engine::SceneObject, public engine::Singleton<MenuButton> {
public:
    MenuButton();

    void ShowErrorNotification();
    void ClearErrorNotification();

    ui::Widget errorBubble{false};
    ui::Widget inviteBubble{false};
    ui::Widget awardBubble{false};
    // Shown while any bubble is.
    ui::Widget notificationPrompt{false};

private:
    void RefreshPrompt();
};

} // namespace talemoot
