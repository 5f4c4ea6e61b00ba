#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "screens/play/HideOnDisconnect.h"
#include "sync/Player.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace talemoot {

namespace ui {
class Button;
class Label;
class Widget;
} // namespace ui

// One player the GM may view the game as: a button with the player's name, shown as written.
class ChoosePlayerRow {
public:
    ChoosePlayerRow(ui::Widget& parent, std::string_view name, Player rowPlayer,
                    std::function<void(const Player&)> onChoose);

    // The row's tap.
    void Choose() const;

    ui::Button& text;
    Player player;

private:
    std::function<void(const Player&)> chosen;
};

// The GM picks another player of the open game and sees the board as that player does.
// Paths under its root "ChoosePlayerView": "Panel/Body/Viewport/Content/" then "Players/Player0", ...
// and "None" while there is nobody to choose; "Panel/Buttons/Close".
class ChoosePlayerView : public ScreenView, public engine::Singleton<ChoosePlayerView> {
public:
    ChoosePlayerView();
    ~ChoosePlayerView() override;

    // One row per player of the open game but the signed-in one, in the game's order; then shown.
    void Show();
    void Hide();

    const std::vector<std::unique_ptr<ChoosePlayerRow>>& Rows() const { return rows; }

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    void Choose(const Player& player);
    void ClearRows();

    ui::Widget* playerList = nullptr;
    ui::Label* noneText = nullptr;
    std::vector<std::unique_ptr<ChoosePlayerRow>> rows;
    HideOnDisconnect hider;
};

} // namespace talemoot
