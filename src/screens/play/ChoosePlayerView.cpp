#include "screens/play/ChoosePlayerView.h"

#include "ui/Button.h"

namespace talemoot {

ChoosePlayerRow::ChoosePlayerRow(ui::Widget& parent, std::string_view name, Player rowPlayer,
                                 std::function<void(const Player&)> onChoose)
    : text(parent.AddChild<ui::Button>(name))
    , player(std::move(rowPlayer))
    , chosen(std::move(onChoose)) {}

void ChoosePlayerRow::Choose() const {
    if (chosen) {
        chosen(player);
    }
}

ChoosePlayerView::ChoosePlayerView()
    : ScreenView("ChoosePlayerView") {
    SetActive(false);
}

ChoosePlayerView::~ChoosePlayerView() = default;

void ChoosePlayerView::Show() {
    SetActive(true);
}

void ChoosePlayerView::Hide() {
    SetActive(false);
}

void ChoosePlayerView::Start() {}

void ChoosePlayerView::BuildView(ui::Widget& root) {
    playerList = &root;
}

void ChoosePlayerView::Choose(const Player&) {}

void ChoosePlayerView::ClearRows() {}

} // namespace talemoot
