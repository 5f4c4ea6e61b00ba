#pragma once

#include "screens/lobby/GameFormView.h"

namespace talemoot {

// Joins the game of the typed invite code and opens it; the code is always shown and sent in upper
// case. Paths under "JoinGameView/Column": "CodeField", "Submit" (Join), "Cancel", and the others of
// GameFormView.
class JoinGameView : public GameFormView {
public:
    JoinGameView();

    // The join control: refuses an empty code, otherwise asks the games service.
    void Join() { Submit(); }
    // The code field was edited: its text becomes upper case, with no further edit event.
    void Change();

    ui::TextField*& codeField = field;

protected:
    void BuildView(ui::Widget& view) override;
};

} // namespace talemoot
