#include "screens/play/GameDetailsView.h"

namespace talemoot {

GameDetailsView::GameDetailsView()
    : ScreenView("GameDetailsView") {
    SetActive(false);
}

GameDetailsView::~GameDetailsView() = default;

void GameDetailsView::Show() {
    SetActive(true);
}

void GameDetailsView::Hide() {
    SetActive(false);
}

void GameDetailsView::LeaveGame() {}

void GameDetailsView::Start() {}

void GameDetailsView::BuildView(ui::Widget&) {}

void GameDetailsView::Refresh() {}

} // namespace talemoot
