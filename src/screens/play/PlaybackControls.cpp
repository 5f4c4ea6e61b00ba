/*
 * Shows and changes the speed at which logs are played back. The speed itself lives in LogManager
 * and no copy is kept here: a click asks LogManager for another speed, and Refresh reads it back
 * and recolours the buttons. Start hooks Refresh to the speed change callback.
 */
#include "screens/play/PlaybackControls.h"

#include "screens/common/Controls.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "util/NumberText.h"

namespace talemoot {

namespace {

using Speed = LogManager::PlaybackSpeedValue;

constexpr float buttonWidth = 110;
constexpr float gap = 8;
// Three buttons and the two gaps between them: 3 * 110 + 2 * 8 = 346, so the root reaches 173 to
// either side of the middle.
constexpr float rowWidth = 3 * buttonWidth + 2 * gap;

void SetSpeed(Speed speed) {
    if (LogManager::instance) {
        LogManager::instance->PlaybackSpeed(speed);
    }
}

} // namespace

PlaybackControls::PlaybackControls()
    : ScreenView("PlaybackControls") {}

PlaybackControls::~PlaybackControls() {
    // The callback captures this, so it must leave the list before the view is gone. LogManager
    // may have gone first.
    if (LogManager::instance) {
        LogManager::instance->playbackSpeedChangeCallback.Remove(speedToken);
    }
}

void PlaybackControls::Start() {
    if (LogManager::instance) {
        speedToken = LogManager::instance->playbackSpeedChangeCallback.Add([this] { Refresh(); });
    }
    // The callback tells of later changes only, so the speed already set is read once here.
    Refresh();
}

void PlaybackControls::BuildView(ui::Widget& root) {
    // Above the board's lower buttons, in the middle.
    root.placement = {{0.5f, 1}, {0.5f, 1}, {-rowWidth / 2, -220}, {rowWidth / 2, -140}};
    // Readable over any board: dark text on the screens' light panel colour.
    auto& pausedBar = root.AddChild<ui::Image>("Paused");
    pausedBar.color = unselectedColor;
    pausedBar.placement = {{0.5f, 0}, {0.5f, 0}, {-50, 0}, {50, 28}};
    pausedText = &pausedBar.AddChild<ui::Label>("Text");
    pausedText->SetText("paused");
    pausedText->fontSize = Controls::fontSize;
    pausedText->alignment = ui::Alignment::middleCenter;
    auto& buttons = root.AddChild("Buttons");
    buttons.placement = {{0, 0}, {1, 0}, {0, 36}, {0, 36 + Controls::height}};
    auto& row = buttons.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.spacing = gap;
    row.childForceExpandWidth = true;
    playButtonImage = &Controls::AddButton(buttons, "Play", "Play", [this] { PlayClick(); });
    ffButtonImage = &Controls::AddButton(buttons, "FastForward", "Fast-forward", [this] { FFClick(); });
    skipButtonImage = &Controls::AddButton(buttons, "Skip", "Skip", [this] { SkipClick(); });
}

void PlaybackControls::PlayClick() {
    if (LogManager* logs = LogManager::instance) {
        // A click during fast-forward or skip goes to play; only a click during play pauses.
        logs->PlaybackSpeed(logs->PlaybackSpeed() == Speed::play ? Speed::paused : Speed::play);
    }
}

void PlaybackControls::FFClick() {
    SetSpeed(Speed::ff);
}

void PlaybackControls::SkipClick() {
    SetSpeed(Speed::skip);
}

void PlaybackControls::Refresh() {
    const Speed speed = LogManager::instance ? LogManager::instance->PlaybackSpeed() : Speed::notPlaying;
    SetActive(speed != Speed::notPlaying);
    // The widgets are null until BuildView has run; showing or hiding above does not need them.
    if (playButtonImage == nullptr) {
        return;
    }
    playButtonImage->background = speed == Speed::play ? selectedColor : unselectedColor;
    ffButtonImage->background = speed == Speed::ff ? selectedColor : unselectedColor;
    skipButtonImage->background = speed == Speed::skip ? selectedColor : unselectedColor;
    pausedText->Parent()->SetActive(speed == Speed::paused);
    // The known speeds are listed so that default catches only a value outside them, which is
    // logged after all three buttons were drawn unselected.
    switch (speed) {
    case Speed::notPlaying:
    case Speed::paused:
    case Speed::play:
    case Speed::ff:
    case Speed::skip:
        break;
    default:
        ErrorLogger::Log("unhandled playback speed: " + NumberText::Format(static_cast<int32_t>(speed)));
    }
}

} // namespace talemoot
