/*
 * Builds one row's widgets in the constructor and fills them from a game in Initialize, which may
 * be called again with another game or with null. The row shares ownership of the game, and Play
 * passes that same pointer to PlayManager.
 */
#include "screens/lobby/GameListItem.h"

#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "sync/Game.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace talemoot {

namespace {

ui::Label& AddText(ui::Widget& parent, std::string_view name, float fontSize) {
    auto& label = parent.AddChild<ui::Label>(name);
    label.fontSize = fontSize;
    return label;
}

// "players: 3   GM: Ann", "unknown" in place of a GM who is no longer a player.
std::string Summary(const Game& game) {
    const Player* gm = game.GetPlayer(game.dm_player_id);
    return "players: " + NumberText::Format(static_cast<int32_t>(game.players.size())) +
           "   GM: " + (gm != nullptr ? StringExtensions::TruncateName(gm->name) : std::string("unknown"));
}

} // namespace

GameListItem::GameListItem() {
    color = engine::Color{1, 1, 1, 1};
    auto& column = SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.padding = {12, 10, 12, 10};
    column.spacing = 4;
    column.childForceExpandWidth = true;

    nameText = &AddText(*this, "NameText", 18);
    statusText = &AddText(*this, "StatusText", 14);
    summaryText = &AddText(*this, "SummaryText", 14);

    auto& footer = AddChild("Footer");
    auto& row = footer.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.spacing = 12;
    row.childAlignment = ui::Alignment::middleLeft;

    // The handler reads the game when tapped, not when the button is made, so it opens whichever
    // game Initialize set last.
    Controls::AddButton(footer, "PlayButton", "Play", [this] { Play(); }).sizeHints.preferredWidth = 120;

    auto& badge = footer.AddChild<ui::Image>("Notification");
    badge.color = engine::Color{0.8f, 0.2f, 0.2f, 1};
    auto& inside = badge.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    inside.padding = {8, 4, 8, 4};
    notification = &badge;
    notificationCountText = &AddText(badge, "NotificationCountText", 14);
    notificationCountText->alignment = ui::Alignment::middleCenter;
    // Hidden until Initialize finds an unread count above zero.
    badge.SetActive(false);
}

void GameListItem::Initialize(std::shared_ptr<Game> shownGame) {
    game = std::move(shownGame);
    // The status line is blanked on each call, with or without a game, so nothing written there
    // earlier survives a refill.
    statusText->SetText({});
    // With no game the texts are emptied and the badge hidden, so a refilled row shows nothing of
    // the game before it.
    if (!game) {
        nameText->SetText({});
        summaryText->SetText({});
        notification->SetActive(false);
        return;
    }
    nameText->SetText(StringExtensions::TruncateName(game->name));
    summaryText->SetText(Summary(*game));
    // The count is written even when it is 0; the line below decides whether it is seen.
    notificationCountText->SetText(NumberText::Format(game->unread_count));
    notification->SetActive(game->unread_count > 0);
}

void GameListItem::Play() const {
    // Without a PlayManager the tap does nothing.
    if (PlayManager::instance != nullptr) {
        PlayManager::instance->ConnectToGame(game);
    }
}

} // namespace talemoot
