#pragma once

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "util/CallbackList.h"

#include <string_view>

namespace talemoot {

class LogManager;
class MapManager;
class PlayManager;

namespace ui {
class Button;
class Label;
} // namespace ui

// The strip at the top of the play screen: whom the user acts for, the map shown and, in
// initiative, whose turn it is with what that combatant has left; the turn buttons hang under it
// over the board. Another tool that takes the screen (the action bar, the map editor) hides the
// buttons while it is open.
//
// Widgets: "TurnStatusView/Status" holds "Turn", "Map" and the combatant's block "CurrentTurnInfo"
// (rows "Moves", "Action", "Bonus", "ItemAction", "ExtraAttacks", each with a "Value"); the
// buttons are "TurnStatusView/Buttons/" + "MoveButton", "EndTurnButton", "SkipTurnButton",
// "SelectButton", "GoToButton", "GoToCurrentMapButton".
class TurnStatusView : public ScreenView, public engine::Singleton<TurnStatusView> {
public:
    TurnStatusView()
        : ScreenView("TurnStatusView") {}
    ~TurnStatusView() override;

    void HideButtons();
    void ShowButtons();
    bool ButtonsHidden() const { return buttonsHidden; }
    // Shows the open game's turn as it is now.
    void Refresh();
    // Refreshes soon: at once at play speed, once in the next frame at fast-forward however many
    // logs come, and as soon as the logs are no longer skipped through. One waits at most.
    void DoRefresh();
    int Refreshes() const { return refreshes; }

    // The buttons' actions.
    void Move();
    void EndTurn();
    void SkipTurn();
    void Select();
    void GoTo();
    void GoToCurrentMap();

    // The widget that hangs under the turn buttons (the initiative list).
    ui::Widget* hanging = nullptr;

    // How often the buttons look again while nothing happens: a turn becomes skippable by time alone.
    static constexpr double buttonsCheckS = 30;

protected:
    void Start() override;
    void Update() override;
    void BuildView(ui::Widget& root) override;
    void OnShown() override;
    void ActiveChanged() override;

private:
    void UpdateButtons();
    void ShowCombatant();
    // Places the hanging widget under the buttons below a strip of that height.
    void PlaceUnder(float statusHeight, float width);
    engine::Routine RefreshWhenPlaying();
    engine::Routine CheckButtons();
    ui::Label& AddValueRow(ui::Widget& block, std::string_view cellName, std::string_view caption);
    void Unregister();

    bool buttonsHidden = false;
    int refreshes = 0;
    engine::RoutineHandle delayedRefresh;
    engine::RoutineHandle buttonsCheck;

    ui::Widget* status = nullptr;
    ui::Widget* buttons = nullptr;
    ui::Label* turnText = nullptr;
    ui::Label* mapText = nullptr;
    ui::Label* movesText = nullptr;
    ui::Label* actionText = nullptr;
    ui::Label* bonusText = nullptr;
    ui::Label* extraAttacksText = nullptr;
    ui::Widget* currentTurnInfo = nullptr;
    ui::Widget* extraAttacksRow = nullptr;
    ui::Widget* itemActionRow = nullptr;
    ui::Button* moveButton = nullptr;
    ui::Button* endTurnButton = nullptr;
    ui::Button* skipTurnButton = nullptr;
    ui::Button* selectButton = nullptr;
    ui::Button* goToButton = nullptr;
    ui::Button* goToCurrentMapButton = nullptr;

    PlayManager* play = nullptr;
    LogManager* logs = nullptr;
    MapManager* maps = nullptr;
    CallbackList<>::Token connectToken = 0;
    CallbackList<>::Token activeEntityToken = 0;
    CallbackList<>::Token loadedToken = 0;
    CallbackList<>::Token logToken = 0;
    CallbackList<>::Token mapToken = 0;
};

} // namespace talemoot
