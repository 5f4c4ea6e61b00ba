/*
 * Shows the open game's name and skip rule, and lets a player leave the game. BuildView makes the
 * labels, Show fills them from the game open at that moment, and LeaveGame leads through a
 * confirmation to GamesManager. The wording of the delay comes from EditGameView's static helpers,
 * so both views describe it alike.
 */
#include "screens/play/GameDetailsView.h"

#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/common/LoadingView.h"
#include "screens/play/EditGameView.h"
#include "screens/play/MenuForms.h"
#include "sync/Game.h"
#include "sync/GamesManager.h"
#include "ui/Label.h"
#include "ui/RichText.h"

#include <memory>

namespace talemoot {

namespace {

// The view closes even when there is no GamesManager. The loading screen comes up only once a
// request is sure to follow, as otherwise no answer would come for it.
void Leave(const std::shared_ptr<Game>& game) {
    if (GameDetailsView::instance) {
        GameDetailsView::instance->Hide();
    }
    if (!GamesManager::instance) {
        return;
    }
    LoadingView::Show("Leaving the game...");
    GamesManager::instance->LeaveGame(MenuForms::Listed(game), &MenuForms::Answered);
}

} // namespace

GameDetailsView::GameDetailsView()
    : ScreenView("GameDetailsView") {
    SetActive(false);
}

GameDetailsView::~GameDetailsView() = default;

void GameDetailsView::Start() {
    hider.Watch(*this);
}

void GameDetailsView::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    MenuForms::AddHeading(form.content, "Game details");
    nameText = &Controls::AddText(form.content, "Name", 20);
    Controls::AddText(form.content, "SkipCaption").SetText("Skipping turns");
    skipText = &Controls::AddText(form.content, "Skip");
    skipDetailsText = &Controls::AddText(form.content, "SkipDetails", 14);
    skipDetailsText->SetText(skipDetailsTemplate);
    Controls::AddButton(form.content, "LeaveGame", "Leave game", [this] { LeaveGame(); });
    Controls::AddButton(form.buttons, "Close", "Close", [this] { Hide(); });
}

void GameDetailsView::Show() {
    const std::shared_ptr<Game> game = MenuForms::OpenGame();
    if (!game || !nameText) {
        return;
    }
    // Taken before the label is first filled, while both placeholders are still in it; each later
    // showing starts from this text.
    if (!skipDefaultText) {
        skipDefaultText = skipDetailsText->Text();
    }
    nameText->SetText(game->name);
    const int32_t minutes = game->skipAfterMinutes;
    skipText->SetText(minutes > 0 ? "Enabled" : "Disabled");
    skipDetailsText->SetActive(minutes > 0);
    // A delay of 120 reads "lasted 2 hours". With 0 the details are hidden and keep their old
    // text.
    if (minutes > 0) {
        skipDetailsText->SetText(
            EditGameView::FillSkipTemplate(*skipDefaultText, EditGameView::SkipLabel(minutes)));
    }
    hider.Watch(*this);
    SetActive(true);
}

void GameDetailsView::Hide() {
    SetActive(false);
}

void GameDetailsView::LeaveGame() {
    const std::shared_ptr<Game> game = MenuForms::OpenGame();
    if (!game || !PlayManager::instance) {
        return;
    }
    // The role is checked at the click, so the view needs no separate layout for the GM.
    if (PlayManager::instance->IsGm()) {
        DialogView::Prompt("The GM can't leave game, to delete the game go to 'Edit Game'.");
        return;
    }
    // The callback holds the game itself, so the one named in the question is the one left, even
    // if another has been opened since.
    DialogView::Confirm("This will remove you from the game '" + ui::LiteralText(game->name) +
                            "' permanently, are you sure?",
                        [game] { Leave(game); });
}

} // namespace talemoot
