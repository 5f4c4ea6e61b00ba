/*
 * Supplies the shared form with its wording and GamesManager::JoinGame, and rewrites the code
 * field in upper case at each edit, so Submit sends what the field shows.
 */
#include "screens/lobby/JoinGameView.h"

#include "ui/TextField.h"

#include <string>

namespace talemoot {

namespace {

// Invite codes are ASCII letters and digits; anything else is left as typed.
std::string UpperCase(std::string text) {
    // Only a to z are shifted, whatever the locale: "ab-3x" becomes "AB-3X".
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

} // namespace

JoinGameView::JoinGameView()
    : GameFormView("JoinGameView",
                   {.title = "Join game",
                    .hint = "Enter the invite code your GM shared with you.",
                    .fieldName = "CodeField",
                    .placeholder = "Invite code",
                    .submitLabel = "Join",
                    .refusal = "Code is required.",
                    .waitingFor = "Joining the game..."},
                   &GamesManager::JoinGame) {}

void JoinGameView::BuildView(ui::Widget& view) {
    GameFormView::BuildView(view);
    // Must follow the base call, which replaces the field with a newly placed one and gives it the
    // standard content type; set earlier, both settings would be lost.
    codeField->contentType = ui::ContentType::code;
    codeField->onTextEdited.Add([this](const std::string&) { Change(); });
}

void JoinGameView::Change() {
    codeField->SetText(UpperCase(codeField->Text()));
}

} // namespace talemoot
