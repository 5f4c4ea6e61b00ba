#pragma once

#include "engine/Color.h"
#include "screens/common/ScreenView.h"
#include "util/CallbackList.h"

namespace talemoot {

namespace ui {
class Button;
class Label;
} // namespace ui

// Play or pause, fast-forward and skip for the logs being played back; shown while there are, the
// button of the speed in selectedColor.
// Paths under its root "PlaybackControls": "Paused/Text", "Buttons/Play", "Buttons/FastForward",
// "Buttons/Skip".
class PlaybackControls : public ScreenView {
public:
    PlaybackControls();
    ~PlaybackControls() override;

    // Pauses while playing, else plays.
    void PlayClick();
    void FFClick();
    void SkipClick();
    // Shows the log's speed now.
    void Refresh();

    ui::Button* playButtonImage = nullptr;
    ui::Button* ffButtonImage = nullptr;
    ui::Button* skipButtonImage = nullptr;
    engine::Color selectedColor{0.55f, 0.75f, 0.95f, 1};
    engine::Color unselectedColor{0.96f, 0.94f, 0.9f, 1};
    ui::Label* pausedText = nullptr;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    CallbackList<>::Token speedToken = 0;
};

} // namespace talemoot
