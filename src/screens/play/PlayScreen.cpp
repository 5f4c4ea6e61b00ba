#include "screens/play/PlayScreen.h"

#include "board/LightingManager.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "engine/Color.h"
#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "sheets/creation/NewCharacterView.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "util/StringExtensions.h"

namespace talemoot {

namespace {

constexpr float exitWidth = 96;

} // namespace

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
    if (LogManager* logs = LogManager::instance) {
        logs->initialLoadCompleteCallbacks.Add([this] { RefreshCreateCharacterButton(); });
    }
}

void PlayScreen::RefreshCreateCharacterButton() {
    const PlayManager* play = PlayManager::instance;
    const MapManager* maps = MapManager::instance;
    const Map* shown = maps != nullptr ? maps->VisibleMap() : nullptr;
    const bool wanted = play != nullptr && !play->IsGmMode() && play->activeEntity == nullptr &&
                        (shown == nullptr || !shown->world);
    if (createCharacterButton != nullptr) {
        createCharacterButton->SetActive(wanted);
    }
}

void PlayScreen::HideCreateCharacterButton() {
    if (createCharacterButton != nullptr) {
        createCharacterButton->SetActive(false);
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
    auto& create = Controls::AddButton(board, "CreateCharacter", "Create character", [this] {
        if (NewCharacterView* builder = NewCharacterView::Instance()) {
            builder->Begin();
        }
    });
    // Under the middle of the board, below the text that tells nobody's sight is shown: the bar
    // covers the board's top and the bottom panel its bottom.
    create.placement = {{0.5f, 0.5f}, {0.5f, 0.5f}, {-90, 48}, {90, 48 + Controls::height}};
    create.SetActive(false);
    createCharacterButton = &create;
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
    // Across the screen at any width: the game's name and code on the left, Exit at the right in a
    // button's own size.
    auto& titles = bar.SetLayoutGroup<ui::VerticalLayoutGroup>();
    titles.padding = {Controls::margin, 16, 2 * Controls::margin + exitWidth, 16};
    titles.spacing = 4;
    titles.childForceExpandWidth = true;

    nameText = &bar.AddChild<ui::Label>("Name");
    nameText->fontSize = 20;
    codeText = &bar.AddChild<ui::Label>("Code");
    codeText->fontSize = 16;

    auto& exit = Controls::AddButton(bar, "Exit", "Exit", [this] { Exit(); });
    exit.placement = {{1, 0.5f},
                      {1, 0.5f},
                      {-Controls::margin - exitWidth, -Controls::height / 2},
                      {-Controls::margin, Controls::height / 2}};
    exit.placement.ignoreLayout = true;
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
