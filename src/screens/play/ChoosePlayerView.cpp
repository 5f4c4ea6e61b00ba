/*
 * Fills a modal form with one button per selectable player and hands the picked one to the
 * PlayManager. Show rebuilds the rows from the open game each time and does nothing without one. A
 * tap runs from the button through the row's Choose to the view's Choose, which closes the form
 * before the board changes.
 */
#include "screens/play/ChoosePlayerView.h"

#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "screens/play/MenuForms.h"
#include "sync/Game.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "util/StringExtensions.h"

#include <string>

namespace talemoot {

// The button is made first and reads the name before rowPlayer is moved into player, in the order
// the class declares the members. Its tap holds this, so the row must not move; the view keeps
// each one behind a pointer.
ChoosePlayerRow::ChoosePlayerRow(ui::Widget& parent, std::string_view name, Player rowPlayer,
                                 std::function<void(const Player&)> onChoose)
    : text(Controls::AddButton(parent, name, StringExtensions::TruncateGeneral(rowPlayer.name),
                               [this] { Choose(); }))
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

void ChoosePlayerView::Start() {
    hider.Watch(*this);
}

void ChoosePlayerView::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    MenuForms::AddHeading(form.content, "View as player");
    playerList = &form.content.AddChild("Players");
    Controls::Column(*playerList, 8);
    noneText = &Controls::AddText(form.content, "None");
    noneText->SetText("There are no other players in this game yet.");
    Controls::AddButton(form.buttons, "Close", "Close", [this] { Hide(); });
}

void ChoosePlayerView::Show() {
    const std::shared_ptr<Game> game = MenuForms::OpenGame();
    if (!game) {
        return;
    }
    ClearRows();
    if (playerList && View()) {
        for (Player& player : game->OtherPlayers()) {
            rows.push_back(std::make_unique<ChoosePlayerRow>(
                *playerList, "Player" + std::to_string(rows.size()), std::move(player),
                [this](const Player& chosen) { Choose(chosen); }));
        }
        noneText->SetActive(rows.empty());
    }
    hider.Watch(*this);
    SetActive(true);
}

void ChoosePlayerView::Hide() {
    SetActive(false);
}

void ChoosePlayerView::Choose(const Player& player) {
    // Hiding keeps the rows, so player, which refers into the tapped one, is still valid below.
    Hide();
    if (PlayManager::instance) {
        PlayManager::instance->ShowPlayerView(player);
    }
}

void ChoosePlayerView::ClearRows() {
    // The widgets go with the tree when its host went first.
    if (playerList && View()) {
        // A row only refers to its button, which lives in the list; without the removal the old
        // buttons would stay there and call destroyed rows.
        for (const auto& row : rows) {
            playerList->RemoveChild(row->text);
        }
    }
    rows.clear();
}

} // namespace talemoot
