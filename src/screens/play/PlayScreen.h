#pragma once

#include "screens/common/ScreenView.h"
#include "screens/play/SqueezeButton.h"

#include <optional>
#include <string>

namespace talemoot {

namespace ui {
class Label;
class Widget;
} // namespace ui

// The open game's screen, shown from the connection of a game to its disconnection: the board, with
// the turn strip, the menu button and the bottom sheet that the scene puts over it.
// Paths under its root "PlayScreen": over the board the text "NoVision" while nobody's sight is
// shown and the movement tool's "SqueezeButton"; "CreateCharacter" while the user has no character
// to play.
class PlayScreen : public ScreenView {
public:
    PlayScreen();

    // The game's hints decide when the user is offered the character builder.
    void ShowCreateCharacterButton();
    void HideCreateCharacterButton();

protected:
    void Awake() override;
    void BuildView(ui::Widget& root) override;

private:
    void ShowNoVisionText(const std::optional<std::string>& text);
    ui::Label* noVisionText = nullptr;
    ui::Widget* createCharacterButton = nullptr;
    SqueezeButton squeezeButton;
};

} // namespace talemoot
