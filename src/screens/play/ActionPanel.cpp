#include "screens/play/ActionPanel.h"

#include "ui/Widget.h"

namespace talemoot {

ActionPanel::ActionPanel()
    : ScreenView("ActionPanel") {
    SetActive(false);
}

void ActionPanel::Hide() {
    SetActive(false);
}

void ActionPanel::BuildView(ui::Widget&) {}

} // namespace talemoot
