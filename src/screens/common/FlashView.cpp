#include "screens/common/FlashView.h"

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "sync/ErrorLogger.h"

namespace talemoot {

FlashView::FlashView()
    : SceneObject("FlashView") {
    SetActive(false);
}

void FlashView::Flash(std::string_view message) {
    if (engine::FindCached(instance) == nullptr) {
        ErrorLogger::Log("FlashView not found");
        return;
    }
    instance->DoFlash(message);
}

void FlashView::DoFlash(std::string_view message) {
    SetActive(true);
    text = message;
    messages.emplace_back(message);
    flash.Stop();
    flash = StartRoutine(PlayFlash());
}

engine::Routine FlashView::PlayFlash() {
    SetAlpha(1);
    const engine::Clock& clock = GetScene().GetClock();
    for (float hold = showDuration; hold >= 0; hold -= clock.FrameDelta()) {
        co_await engine::NextFrame{};
    }
    for (float fade = fadeDuration; fade >= 0; fade -= clock.FrameDelta()) {
        SetAlpha(fadeDuration > 0 ? fade / fadeDuration : 0);
        co_await engine::NextFrame{};
    }
    SetAlpha(0);
    SetActive(false);
}

void FlashView::SetAlpha(float fraction) {
    textAlpha = fraction;
    backgroundAlpha = backgroundStartAlpha * fraction;
}

} // namespace talemoot
