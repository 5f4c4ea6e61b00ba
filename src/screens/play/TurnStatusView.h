#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"

namespace talemoot {

// The strip at the top of the play screen with the turn buttons under it. Another tool that takes
// the screen (the action bar, the map editor) hides the buttons while it is open.
//
// Widgets: "TurnStatusView/Buttons", the row of turn buttons: "MoveButton" opens the movement tool.
class TurnStatusView : public ScreenView, public engine::Singleton<TurnStatusView> {
public:
    TurnStatusView()
        : ScreenView("TurnStatusView") {}

    void HideButtons();
    void ShowButtons();
    bool ButtonsHidden() const { return buttonsHidden; }
    // Shows the open game's turn as it is now; so far only its buttons, and how often it was asked.
    void Refresh();
    int Refreshes() const { return refreshes; }

protected:
    void BuildView(ui::Widget& root) override;

private:
    void UpdateButtons();

    bool buttonsHidden = false;
    int refreshes = 0;
    ui::Widget* buttons = nullptr;
};

} // namespace talemoot
