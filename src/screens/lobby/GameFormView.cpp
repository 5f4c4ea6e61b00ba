/*
 * Drives a one-field form from its wording and a pointer to a GamesManager method, so a derived
 * form need supply little more than those two. Submit checks the text, covers the screen and sends
 * the request; Answered takes the cover off, then either prompts the error or hands the game to
 * PlayManager.
 */
#include "screens/lobby/GameFormView.h"

#include "play/PlayManager.h"
#include "screens/common/DialogView.h"
#include "screens/common/LoadingView.h"
#include "sync/ErrorLogger.h"
#include "ui/TextField.h"

#include <utility>

namespace talemoot {

GameFormView::GameFormView(std::string objectName, Wording formWording, Request gamesRequest)
    : LobbyForm(std::move(objectName))
    , field(Unplaced<ui::TextField>())
    , wording(formWording)
    , request(gamesRequest) {
    SetActive(false);
}

void GameFormView::BuildView(ui::Widget& view) {
    ui::Widget& column = AddColumn(view, wording.title);
    AddText(column, "Hint", wording.hint);
    PlaceField(column, field, wording.fieldName, wording.placeholder, ui::ContentType::standard);
    AddButton(column, "Submit", wording.submitLabel, [this] { Submit(); });
    AddButton(column, "Cancel", "Cancel", [this] { SetActive(false); });
}

void GameFormView::OnShown() {
    field->Focus();
}

void GameFormView::Submit() {
    const std::string text = field->Text();
    if (text.empty()) {
        DialogView::Prompt(wording.refusal);
        return;
    }
    GamesManager* games = GamesManager::instance;
    // Checked before the cover goes up, since the cover comes off in Answered, which runs only as
    // the answer to a request.
    if (games == nullptr) {
        ErrorLogger::Log("no GamesManager for the games forms");
        return;
    }
    LoadingView::Show(wording.waitingFor);
    (games->*request)(text, [this](std::optional<std::string> error, std::shared_ptr<Game> game) {
        Answered(std::move(error), std::move(game));
    });
}

void GameFormView::Answered(std::optional<std::string> error, std::shared_ptr<Game> game) {
    LoadingView::Hide();
    // The form stays up and the field keeps its text, so a mistyped entry can be corrected and
    // sent again.
    if (error) {
        DialogView::Prompt(*error);
        return;
    }
    // Hiding does not destroy the form, so without this its next showing would begin with the old
    // text.
    field->SetText({});
    SetActive(false);
    if (PlayManager::instance != nullptr) {
        PlayManager::instance->ConnectToGame(std::move(game));
    }
}

} // namespace talemoot
