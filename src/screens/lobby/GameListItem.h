#pragma once

#include "ui/Image.h"

#include <memory>

namespace talemoot {

namespace ui {
class Label;
} // namespace ui

struct Game;

// One row of the games list: the game's name, its players and GM, the unread badge and the control
// that opens it. Paths under the row: "NameText", "StatusText", "SummaryText", "Footer/PlayButton",
// "Footer/Notification/NotificationCountText".
class GameListItem : public ui::Image {
public:
    GameListItem();

    // Shows the game; the row keeps it for Play.
    void Initialize(std::shared_ptr<Game> shownGame);
    // Opens the row's game.
    void Play() const;

    ui::Label* nameText = nullptr;
    ui::Label* statusText = nullptr;
    ui::Label* summaryText = nullptr;
    ui::Label* notificationCountText = nullptr;
    // The unread badge.
    ui::Widget* notification = nullptr;
    std::shared_ptr<Game> game;
};

} // namespace talemoot
