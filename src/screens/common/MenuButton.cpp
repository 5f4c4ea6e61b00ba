#include "screens/common/MenuButton.h"

namespace talemoot {

MenuButton::MenuButton()
    : SceneObject("MenuButton") {}

void MenuButton::ShowErrorNotification() {
    errorBubble.SetActive(true);
    notificationPrompt.SetActive(true);
}

void MenuButton::ClearErrorNotification() {
    errorBubble.SetActive(false);
    RefreshPrompt();
}

void MenuButton::RefreshPrompt() {
    notificationPrompt.SetActive(errorBubble.IsActive() || inviteBubble.IsActive() || awardBubble.IsActive());
}

} // namespace talemoot
