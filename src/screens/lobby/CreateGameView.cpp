/*
 * Supplies the wording for the new-game form and hands GameFormView the GamesManager::CreateGame
 * member to use.
 */
#include "screens/lobby/CreateGameView.h"

namespace talemoot {

// The field name is part of the widget path given in the header, so the two change together.
CreateGameView::CreateGameView()
    : GameFormView("CreateGameView",
                   {.title = "New game",
                    .hint = "Name your game. You will be its GM.",
                    .fieldName = "NameField",
                    .placeholder = "Game name",
                    .submitLabel = "Create",
                    .refusal = "Name is required.",
                    .waitingFor = "Creating the game..."},
                   &GamesManager::CreateGame) {}

} // namespace talemoot
