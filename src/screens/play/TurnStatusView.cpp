#include "screens/play/TurnStatusView.h"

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
    UpdateButtons();
}

void TurnStatusView::UpdateButtons() {
    if (buttons != nullptr) {
        buttons->SetActive(!buttonsHidden);
    }
}

} // namespace talemoot
