#include "screens/play/EditGameView.h"

#include "screens/common/LabeledToggle.h"
#include "ui/Label.h"

namespace talemoot {

EditPlayerRow::EditPlayerRow(ui::Widget& parent, std::string_view name, Player rowPlayer, bool,
                             std::function<void(const Player&)> onKick)
    : row(parent.AddChild(name))
    , nameText(row.AddChild<ui::Label>("Name"))
    , player(std::move(rowPlayer))
    , kick(std::move(onKick)) {}

void EditPlayerRow::Kick() const {
    if (kick) {
        kick(player);
    }
}

EditGameView::EditGameView()
    : ScreenView("EditGameView") {
    SetActive(false);
}

EditGameView::~EditGameView() = default;

void EditGameView::Show() {
    SetActive(true);
}

void EditGameView::Hide() {
    SetActive(false);
}

void EditGameView::Change() {}

void EditGameView::Save() {}

void EditGameView::Delete() {}

void EditGameView::ChangeDM() {}

void EditGameView::Start() {}

void EditGameView::BuildView(ui::Widget&) {}

void EditGameView::Kick(const Player&) {}

void EditGameView::Kicked(const std::string&, const std::string&, const std::optional<std::string>&) {}

EditPlayerRow* EditGameView::RowOf(std::string_view) const {
    return nullptr;
}

void EditGameView::ClearRows() {}

} // namespace talemoot
