#include "screens/play/PlaybackControls.h"

#include "sync/LogManager.h"

namespace talemoot {

using Speed = LogManager::PlaybackSpeedValue;

void PlaybackControls::Start() {
    if (LogManager::instance) {
        LogManager::instance->playbackSpeedChangeCallback.Add([this] { Refresh(); });
    }
    Refresh();
}

void PlaybackControls::PressPlay() {
    if (LogManager* logs = LogManager::instance) {
        logs->PlaybackSpeed(logs->PlaybackSpeed() == Speed::play ? Speed::paused : Speed::play);
    }
}

void PlaybackControls::PressFastForward() {
    if (LogManager::instance) {
        LogManager::instance->PlaybackSpeed(Speed::ff);
    }
}

void PlaybackControls::PressSkip() {
    if (LogManager::instance) {
        LogManager::instance->PlaybackSpeed(Speed::skip);
    }
}

void PlaybackControls::Refresh() {
    panel.SetActive(LogManager::instance && LogManager::instance->PlaybackSpeed() != Speed::notPlaying);
}

} // namespace talemoot
