#include "screens/play/TurnStatusView.h"

#include "play/MovementManager.h"
#include "screens/common/Controls.h"
#include "ui/Button.h"
#include "ui/Widget.h"

namespace talemoot {

void TurnStatusView::HideButtons() {
    buttonsHidden = true;
    UpdateButtons();
}

void TurnStatusView::ShowButtons() {
    buttonsHidden = false;
    UpdateButtons();
}

void TurnStatusView::Refresh() {
    ++refreshes;
    UpdateButtons();
}

void TurnStatusView::BuildView(ui::Widget& root) {
    buttons = &root.AddChild("Buttons");
    // In the board's lower left corner, level with the vision toggle on the right.
    buttons->placement = {{0, 1}, {0, 1}, {16, -128}, {136, -88}};
    Controls::AddButton(*buttons, "MoveButton", "Move", [] { MovementManager::StartMove(); });
    UpdateButtons();
}

void TurnStatusView::UpdateButtons() {
    if (buttons != nullptr) {
        buttons->SetActive(!buttonsHidden);
    }
}

} // namespace talemoot
