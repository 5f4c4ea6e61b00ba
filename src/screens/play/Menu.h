#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "util/CallbackList.h"

namespace talemoot {

class ErrorLogView;
namespace ui {
class Widget;
}

// The game menu, opened by the menu button. The GM in GM mode gets the GM section (view as a
// player, game settings, rest and time, clearing the active entity); everyone else the game's
// details, and a GM viewing as a player the way back to the GM's view. Everyone gets the ability
// check for an active creature, the invitation, the error list once there are errors, the rules, the
// tutorials, feedback and Exit. Hidden at start and when the game's connection closes.
//
// Paths under its root "Menu": "Panel/Body/Viewport/Content/" then "GMMenu/" ("ViewAsPlayer",
// "GameSettings", "RestAndTime", "AwardExperience", "EditMap", "ClearActiveEntity"), "BackToGMView",
// "GameDetails", "AbilityCheck", "Invite", "Errors", "Rules", "Tutorials", "Feedback", "Exit";
// "Panel/Buttons/Close".
class Menu : public ScreenView, public engine::Singleton<Menu> {
public:
    Menu();
    ~Menu() override;

    // Picks the entries for the user and the active entity, then shows the menu.
    void Show();

    void Rules();
    // The GM acts for nobody and sees everything again; the game's remembered active entity is
    // forgotten.
    void ClearActiveEntity();
    void BackToDmView();
    void AbilityCheck();
    // Unsaved map edits are thrown away, then the game closes.
    void Exit();

    // Set in the scene: the error list the errors entry opens.
    ErrorLogView* errorLog = nullptr;

    ui::Widget* dmMenu = nullptr;
    ui::Widget* restButton = nullptr;
    ui::Widget* dmViewButton = nullptr;
    ui::Widget* gameDetailsButton = nullptr;
    ui::Widget* clearActiveEntityButton = nullptr;
    ui::Widget* skillCheckButton = nullptr;
    ui::Widget* errorsButton = nullptr;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    void OpenErrors();
    void ForgetErrorsButton();
    // Runs the entry's opening of another view with the menu hidden.
    void Open(void (*opening)());

    CallbackList<>::Token disconnectToken = 0;
    CallbackList<>::Token errorsGoneToken = 0;
};

} // namespace talemoot
