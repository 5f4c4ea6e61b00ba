#pragma once

#include "screens/common/ScreenView.h"
#include "screens/play/SqueezeButton.h"
#include "screens/play/VisionToggleButton.h"

#include <optional>
#include <string>

namespace talemoot {

namespace ui {
class Label;
class Widget;
} // namespace ui

// The open game's screen, shown from the connection of a game to its disconnection: the game's
// name, its invite code for others to join with, and "Exit", which goes back to the lobby.
// Paths under its root "PlayScreen": "Bar/Name", "Bar/Code", "Bar/Exit"; over the board the text
// "NoVision" while nobody's sight is shown, the vision toggle "VisionToggle" and the movement tool's
// "SqueezeButton"; "CreateCharacter" while the user has no character to play.
class PlayScreen : public ScreenView {
public:
    PlayScreen();

    // Back to the lobby: the connection closes and the disconnection shows the lobby.
    void Exit();
    // Once the log has loaded: shown to a user not in GM mode without an active character, unless the
    // shown map is a world map.
    void RefreshCreateCharacterButton();
    void HideCreateCharacterButton();

protected:
    void Awake() override;
    void BuildView(ui::Widget& root) override;
    void OnShown() override;

private:
    void ShowNoVisionText(const std::optional<std::string>& text);
    ui::Label* nameText = nullptr;
    ui::Label* codeText = nullptr;
    ui::Label* noVisionText = nullptr;
    ui::Widget* createCharacterButton = nullptr;
    VisionToggleButton visionToggle;
    SqueezeButton squeezeButton;
};

} // namespace talemoot
