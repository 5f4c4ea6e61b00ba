#pragma once

#include "screens/lobby/LobbyForm.h"
#include "sync/GamesManager.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

// A lobby form with one text field whose value the games service turns into a game, which then
// opens. Shown over the games list, hidden at first. Paths under the form's root: "Background",
// then under "Column": "Title", "Hint", the field, "Submit", "Cancel".
class GameFormView : public LobbyForm {
public:
    // The games service's call for the field's text.
    using Request = void (GamesManager::*)(std::string_view text, GamesManager::GameCallback callback);

    // What the form says; fieldName names the field's widget, refusal answers an empty field,
    // waitingFor is the loading cover's text while the server works.
    struct Wording {
        std::string_view title;
        std::string_view hint;
        std::string_view fieldName;
        std::string_view placeholder;
        std::string_view submitLabel;
        std::string_view refusal;
        std::string_view waitingFor;
    };

protected:
    GameFormView(std::string objectName, Wording wording, Request request);

    void BuildView(ui::Widget& view) override;
    // The field takes the focus, so the user types at once.
    void OnShown() override;
    // The submit control. With an empty field prompts the refusal. Otherwise covers the screen and
    // sends the request; on its answer the cover comes off and an error is prompted, while a game
    // empties the field, hides the form and opens the game.
    void Submit();

    ui::TextField* field;

private:
    void Answered(std::optional<std::string> error, std::shared_ptr<Game> game);

    Wording wording;
    Request request;
};

} // namespace talemoot
