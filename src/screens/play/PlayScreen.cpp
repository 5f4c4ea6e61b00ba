#include "screens/play/PlayScreen.h"

#include "board/LightingManager.h"
#include "engine/Color.h"
#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "sheets/creation/NewCharacterView.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace talemoot {

PlayScreen::PlayScreen()
    : ScreenView("PlayScreen") {
    SetActive(false);
}

// In Awake: the screen starts hidden, and a hidden object's Start waits until it is shown.
void PlayScreen::Awake() {
    if (PlayManager* play = PlayManager::instance) {
        play->onConnectCallbacks.Add([this] { SetActive(true); });
        play->onDisconnectCallbacks.Add([this] {
            HideCreateCharacterButton();
            SetActive(false);
        });
    }
    if (NewCharacterView* builder = NewCharacterView::Instance()) {
        builder->onCreated.Add([this] { HideCreateCharacterButton(); });
    }
}

void PlayScreen::ShowCreateCharacterButton() {
    if (createCharacterButton != nullptr) {
        createCharacterButton->SetActive(true);
    }
}

void PlayScreen::HideCreateCharacterButton() {
    if (createCharacterButton != nullptr) {
        createCharacterButton->SetActive(false);
    }
}

void PlayScreen::BuildView(ui::Widget& root) {
    // The board is drawn under the screens; this rectangle only says where.
    auto& board = root.AddChild<ui::Image>("Board");
    board.color = engine::Color{0, 0, 0, 0};
    noVisionText = &board.AddChild<ui::Label>("NoVision");
    noVisionText->fontSize = 20;
    noVisionText->alignment = ui::Alignment::middleCenter;
    noVisionText->color = engine::Color{1, 1, 1, 1};
    noVisionText->SetActive(false);
    auto& create = Controls::AddButton(board, "CreateCharacter", "Create character", [this] {
        if (NewCharacterView* builder = NewCharacterView::Instance()) {
            builder->Begin();
        }
    });
    // Under the middle of the board, below the text that tells nobody's sight is shown: the turn
    // strip covers the board's top and the bottom panel its bottom.
    create.placement = {{0.5f, 0.5f}, {0.5f, 0.5f}, {-90, 48}, {90, 48 + Controls::height}};
    create.SetActive(false);
    createCharacterButton = &create;
    squeezeButton.Attach(board);
    if (LightingManager* lighting = LightingManager::instance) {
        lighting->noVisionTextCallbacks.Add(
            [this](const std::optional<std::string>& text) { ShowNoVisionText(text); });
        ShowNoVisionText(lighting->noVisionText);
    }
}

void PlayScreen::ShowNoVisionText(const std::optional<std::string>& text) {
    noVisionText->SetActive(text.has_value());
    noVisionText->SetText(text.value_or(""));
}

} // namespace talemoot
