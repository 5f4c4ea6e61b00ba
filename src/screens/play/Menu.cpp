/*
 * Builds the game menu once and, at each Show, picks which entries are visible from the play
 * manager's current state. Most entries go through Open, which hides the menu and then calls a
 * plain function that shows another view; the rest act on the game themselves. Nothing refreshes
 * the entries while the menu is open, so a handler that depends on the state checks it again. The
 * errors button is shared with the error log's badges, and whichever of menu and button goes first
 * has to undo that link.
 */
#include "screens/play/Menu.h"

#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "engine/Scene.h"
#include "platform/StoredSettings.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/common/ErrorLogView.h"
#include "screens/common/FlashView.h"
#include "screens/lobby/FeedbackView.h"
#include "screens/lobby/TutorialsView.h"
#include "screens/play/AbilityCheckView.h"
#include "screens/play/ChoosePlayerView.h"
#include "screens/play/EditGameView.h"
#include "screens/play/GameDetailsView.h"
#include "screens/play/InviteView.h"
#include "screens/play/TimeView.h"
#include "sheets/award/AwardXPView.h"
#include "sync/APIWrapper.h"
#include "sync/Game.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include <string_view>

namespace talemoot {

namespace {

PlayManager* Play() {
    return PlayManager::instance;
}

// Gives each view type a plain function whose address fits Open. If no such view exists, the entry
// only closes the menu.
template <typename View> void ShowView() {
    if (View::instance) {
        View::instance->Show();
    }
}

// The award view is searched for in the current scene at each call instead of through an instance
// pointer.
void ShowAwardXPView() {
    if (engine::Scene::current != nullptr) {
        if (auto* award = engine::Scene::current->FindFirst<AwardXPView>()) {
            award->Show();
        }
    }
}

// The map editor lives in the sheet's map tab.
void SelectMapTab() {
    if (BottomPanel::instance && BottomPanel::instance->mapTab) {
        BottomPanel::instance->mapTab->Select();
    }
}

void ShowTimeView() {
    if (TimeView::instance) {
        TimeView::instance->SetActive(true);
    }
}

} // namespace

Menu::Menu()
    : ScreenView("Menu") {
    SetActive(false);
}

Menu::~Menu() {
    if (PlayManager::instance) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
    if (errorsButton != nullptr) {
        // The button outlives the menu here, so its callback, which captures this, is removed
        // first. ForgetErrorsButton has to come second because it sets errorsButton to null.
        errorsButton->onDestroyed.Remove(errorsGoneToken);
        ForgetErrorsButton();
    }
}

// Reached from the button's destruction or from the menu's destructor, whichever comes first. The
// null it leaves tells the destructor that there is nothing more to remove.
void Menu::ForgetErrorsButton() {
    if (errorLog != nullptr) {
        std::erase(errorLog->badges.errorButtons, errorsButton);
    }
    errorsButton = nullptr;
}

void Menu::Start() {
    if (PlayManager::instance) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { SetActive(false); });
    }
}

void Menu::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    auto& heading = form.content.AddChild<ui::Label>("Heading");
    heading.SetText("<b>Menu</b>");
    heading.richText = true;
    heading.fontSize = 20;

    auto& gm = form.content.AddChild("GMMenu");
    // The GM entries share one parent widget, so Show can hide them all with a single call on
    // dmMenu.
    Controls::Column(gm, 10).childForceExpandWidth = true;
    dmMenu = &gm;
    Controls::AddButton(gm, "ViewAsPlayer", "View as player", [this] { Open(&ShowView<ChoosePlayerView>); });
    Controls::AddButton(gm, "GameSettings", "Game settings", [this] { Open(&ShowView<EditGameView>); });
    restButton = &Controls::AddButton(gm, "RestAndTime", "Rest and time", [this] { Open(&ShowTimeView); });
    Controls::AddButton(gm, "AwardExperience", "Award experience", [this] { Open(&ShowAwardXPView); });
    Controls::AddButton(gm, "EditMap", "Edit map", [this] { Open(&SelectMapTab); });
    clearActiveEntityButton =
        &Controls::AddButton(gm, "ClearActiveEntity", "Clear active entity", [this] { ClearActiveEntity(); });

    dmViewButton =
        &Controls::AddButton(form.content, "BackToGMView", "Back to GM view", [this] { BackToDmView(); });
    gameDetailsButton = &Controls::AddButton(form.content, "GameDetails", "Game details",
                                             [this] { Open(&ShowView<GameDetailsView>); });
    skillCheckButton =
        &Controls::AddButton(form.content, "AbilityCheck", "Ability check", [this] { AbilityCheck(); });
    Controls::AddButton(form.content, "Invite", "Invite", [this] { Open(&ShowView<InviteView>); });
    errorsButton = &Controls::AddButton(form.content, "Errors", "Errors", [this] { OpenErrors(); });
    // Shown from the first error on, also one reported before the menu was built.
    errorsButton->SetActive(errorLog != nullptr && !errorLog->Entries().empty());
    if (errorLog != nullptr) {
        errorLog->badges.errorButtons.push_back(errorsButton);
    }
    // Neither the badges nor this menu may touch a button whose tree went first.
    errorsGoneToken = errorsButton->onDestroyed.Add([this] { ForgetErrorsButton(); });
    Controls::AddButton(form.content, "Rules", "Rules", [this] { Rules(); });
    Controls::AddButton(form.content, "Tutorials", "Tutorials", [this] { Open(&ShowView<TutorialsView>); });
    Controls::AddButton(form.content, "Feedback", "Feedback", [this] { Open(&ShowView<FeedbackView>); });
    Controls::AddButton(form.content, "Exit", "Exit", [this] { Exit(); });
    Controls::AddButton(form.buttons, "Close", "Close", [this] { SetActive(false); });
}

void Menu::Show() {
    const PlayManager* play = Play();
    // True only with a play manager, which is why the GM block below uses play without another
    // null test.
    const bool gmMode = play != nullptr && play->IsGmMode();
    // Only while the tree is there: its host may have gone first.
    if (View() != nullptr && dmMenu != nullptr) {
        dmMenu->SetActive(gmMode);
        // IsGm asks who the user is, IsGmMode how the game is being viewed. A GM in GM mode gets
        // the GM section alone; a GM viewing as a player gets the way back and the game details; a
        // player gets only the details.
        dmViewButton->SetActive(!gmMode && play != nullptr && play->IsGm());
        gameDetailsButton->SetActive(!gmMode);
        skillCheckButton->SetActive(play != nullptr && play->ActiveCharacter() != nullptr);
        // These two lie in the GM section, which hides them for anyone else.
        if (gmMode) {
            restButton->SetActive(!TurnManager::InInitiative());
            clearActiveEntityButton->SetActive(play->activeEntity != nullptr);
        }
    }
    SetActive(true);
}

// Does not hide the menu, so it is still there once the prompt is closed.
void Menu::Rules() {
    DialogView::Prompt("Not yet implemented.");
}

// Each step has its own guard, so a missing manager skips that step and the others still run. The
// stored key is made from the open game's id, so the remembered entity is forgotten for this game
// and kept for others.
void Menu::ClearActiveEntity() {
    PlayManager* play = Play();
    if (play != nullptr) {
        play->SetActiveEntity(nullptr);
    }
    if (LightingManager::instance) {
        LightingManager::instance->SetVisionToggle(true);
    }
    if (play != nullptr && play->currentGame && APIWrapper::instance) {
        APIWrapper::instance->Settings().DeleteKey(PlayManager::ActiveEntityKey(play->currentGame->id));
    }
    SetActive(false);
}

// The entries keep their player choice while the menu is hidden; the next Show picks them for GM
// mode.
void Menu::BackToDmView() {
    if (PlayManager* play = Play()) {
        play->ResetPlayerView();
    }
    SetActive(false);
}

void Menu::AbilityCheck() {
    // Show hides this entry without an active character, but the character may go while the menu
    // is open. In that case the menu stays and only a message flashes.
    Character* creature = Play() != nullptr ? Play()->ActiveCharacter() : nullptr;
    if (creature == nullptr) {
        FlashView::Flash("No active character.");
        return;
    }
    SetActive(false);
    AbilityCheckView::Show(*creature);
}

void Menu::Exit() {
    // Reverting comes first, while the game is still connected; after Disconnect the map being
    // edited may no longer be there.
    if (MapManager::instance) {
        MapManager::instance->Revert();
    }
    if (PlayManager* play = Play()) {
        play->Disconnect();
    }
    // The disconnect callback hides the menu as well; this call covers the case where no play
    // manager exists to run it.
    SetActive(false);
}

void Menu::OpenErrors() {
    SetActive(false);
    if (errorLog != nullptr) {
        errorLog->SetActive(true);
    }
}

void Menu::Open(void (*opening)()) {
    // The menu is hidden before the other view opens, so the two are not shown together. The
    // parameter is a plain function pointer: an opening that needs the menu's own state can't be
    // passed and gets its own method, as OpenErrors does.
    SetActive(false);
    opening();
}

} // namespace talemoot
