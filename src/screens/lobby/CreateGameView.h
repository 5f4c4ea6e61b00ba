#pragma once

#include "screens/lobby/GameFormView.h"

namespace talemoot {

// Creates a game with the typed name and opens it. Paths under "CreateGameView/Column": "NameField",
// "Submit" (Create), "Cancel", and the others of GameFormView.
class CreateGameView : public GameFormView {
public:
    CreateGameView();

    // The create control: refuses an empty name, otherwise asks the games service.
    void Create() { Submit(); }

    ui::TextField*& nameField = field;
};

} // namespace talemoot
