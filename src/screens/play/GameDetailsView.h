#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "screens/play/HideOnDisconnect.h"

#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

namespace ui {
class Label;
class Widget;
} // namespace ui

// A player's view of the open game: its name, whether turns are skipped after a delay and how, and
// the button that leaves the game.
// Paths under its root "GameDetailsView": "Panel/Body/Viewport/Content/" then "Name", "Skip",
// "SkipDetails", "LeaveGame"; "Panel/Buttons/Close".
class GameDetailsView : public ScreenView, public engine::Singleton<GameDetailsView> {
public:
    // The details text as built; its "TIME_AMOUNT" becomes the delay and "ACTION_TAKEN_SKIP" the
    // minutes a turn's owner must have been away.
    static constexpr std::string_view skipDetailsTemplate =
        "Once a turn has lasted TIME_AMOUNT, any player may skip it, as long as the creature's player "
        "has taken no action for ACTION_TAKEN_SKIP minutes.";

    GameDetailsView();
    ~GameDetailsView() override;

    // Fills the view from the open game, then shows it.
    void Show();
    void Hide();
    // The GM is told to delete the game instead; a player confirms, then leaves it.
    void LeaveGame();

    ui::Label* nameText = nullptr;
    ui::Label* skipText = nullptr;
    ui::Label* skipDetailsText = nullptr;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    // Taken from the details text the first time the view is shown.
    std::optional<std::string> skipDefaultText;
    HideOnDisconnect hider;
};

} // namespace talemoot
