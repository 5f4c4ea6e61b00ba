#include "screens/play/PlayScreen.h"

#include "board/LightingManager.h"
#include "engine/Color.h"
#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "screens/common/ScreenColumn.h"
#include "sync/Game.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "util/StringExtensions.h"

namespace talemoot {

PlayScreen::PlayScreen()
    : ScreenView("PlayScreen") {
    SetActive(false);
}

// In Awake: the screen starts hidden, and a hidden object's Start waits until it is shown.
void PlayScreen::Awake() {
    if (PlayManager* play = PlayManager::instance) {
        play->onConnectCallbacks.Add([this] { SetActive(true); });
        play->onDisconnectCallbacks.Add([this] { SetActive(false); });
    }
}

void PlayScreen::Exit() {
    if (PlayManager::instance) {
        PlayManager::instance->Disconnect();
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
    visionToggle.Attach(board);
    squeezeButton.Attach(board);
    if (LightingManager* lighting = LightingManager::instance) {
        lighting->noVisionTextCallbacks.Add(
            [this](const std::optional<std::string>& text) { ShowNoVisionText(text); });
        ShowNoVisionText(lighting->noVisionText);
    }

    auto& bar = root.AddChild<ui::Image>("Bar");
    bar.color = engine::Color{0.96f, 0.94f, 0.9f, 1};
    bar.placement = {{0, 0}, {1, 0}, {0, 0}, {0, 0}};
    bar.fitter.verticalFit = ui::FitMode::preferredSize;
    // Across the screen; what it holds keeps to a column's width.
    auto& column = bar.SetLayoutGroup<ScreenColumn>();
    column.padding = {Controls::margin, 16, Controls::margin, 16};
    column.spacing = 8;
    column.childForceExpandWidth = true;

    nameText = &bar.AddChild<ui::Label>("Name");
    nameText->fontSize = 20;
    codeText = &bar.AddChild<ui::Label>("Code");
    codeText->fontSize = 16;

    Controls::AddButton(bar, "Exit", "Exit", [this] { Exit(); });
}

void PlayScreen::ShowNoVisionText(const std::optional<std::string>& text) {
    noVisionText->SetActive(text.has_value());
    noVisionText->SetText(text.value_or(""));
}

void PlayScreen::OnShown() {
    const PlayManager* play = PlayManager::instance;
    const Game* game = play != nullptr ? play->currentGame.get() : nullptr;
    if (nameText == nullptr || game == nullptr) {
        return;
    }
    nameText->SetText(StringExtensions::TruncateName(game->name));
    codeText->SetText("Game code: " + game->invite_code);
}

} // namespace talemoot
