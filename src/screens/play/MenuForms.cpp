/*
 * Small helpers for the game's menu forms: a heading, access to the open game, and the end of a
 * request.
 */
#include "screens/play/MenuForms.h"

#include "play/PlayManager.h"
#include "screens/common/DialogView.h"
#include "screens/common/LoadingView.h"
#include "sync/Game.h"
#include "sync/GamesManager.h"
#include "ui/Label.h"
#include "ui/RichText.h"

namespace talemoot::MenuForms {

ui::Label& AddHeading(ui::Widget& content, std::string_view text) {
    auto& heading = content.AddChild<ui::Label>("Heading");
    // The text goes between the tags unchanged, so markup in it takes effect.
    heading.SetText("<b>" + std::string(text) + "</b>");
    heading.richText = true;
    heading.fontSize = 20;
    return heading;
}

std::shared_ptr<Game> OpenGame() {
    return PlayManager::instance ? PlayManager::instance->currentGame : nullptr;
}

// Prefers the games manager's object with the same id; without one the argument comes back, null
// included.
std::shared_ptr<Game> Listed(std::shared_ptr<Game> game) {
    if (GamesManager::instance && game) {
        if (std::shared_ptr<Game> listed = GamesManager::instance->Get(game->id)) {
            return listed;
        }
    }
    return game;
}

void Answered(const std::optional<std::string>& error) {
    // Hidden on success and failure alike, before a prompt appears.
    LoadingView::Hide();
    if (error) {
        DialogView::Prompt(ui::LiteralText(*error));
    }
}

} // namespace talemoot::MenuForms
