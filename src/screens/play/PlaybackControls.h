#pragma once

#include "engine/SceneObject.h"
#include "ui/Widget.h"

namespace talemoot {

// Play or pause, fast-forward and skip for the logs being played back; shown while there are.
class PlaybackControls : public engine::SceneObject {
public:
    PlaybackControls()
        : SceneObject("PlaybackControls") {}

    // Pauses while playing, else plays.
    void PressPlay();
    void PressFastForward();
    void PressSkip();

    ui::Widget panel{false};

protected:
    void Start() override;

private:
    void Refresh();
};

} // namespace talemoot
